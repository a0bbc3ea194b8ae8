// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TSpinEditAccessible.h"

#include "TSpinEdit.h"

#include <QFontMetrics>
#include <QLineEdit>

#include <limits>

// Presents the number box to assistive technology by asking the live widget on every call, so no
// copy of its state is kept here that could go stale. Numbers, limits and steps come from the box
// itself, while offsets, caret and selection come from the line edit inside it. Writes of a number
// end in the box's setValue, and the three text edits share one path through replaceText. Both
// routes check for read-only before changing anything.
TSpinEditAccessible::TSpinEditAccessible(TSpinEdit* box)
    : QAccessibleWidget(box, QAccessible::SpinBox) {}

TSpinEdit* TSpinEditAccessible::Box() const {
    // The cast holds because the constructor takes nothing but a TSpinEdit.
    return static_cast<TSpinEdit*>(widget());
}

QLineEdit* TSpinEditAccessible::Field() const {
    // Looked up afresh on each call. The callers use the result without a null check, so the box
    // must have a line edit among its children.
    return Box()->findChild<QLineEdit*>();
}

QAccessible::State TSpinEditAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = Box()->isReadOnly();
    state.editable = !Box()->isReadOnly();
    return state;
}

QString TSpinEditAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) {
        return Box()->text();
    }
    return QAccessibleWidget::text(t);
}

void* TSpinEditAccessible::interface_cast(QAccessible::InterfaceType t) {
    // Each interface is a separate base class at its own address within this object. The cast has
    // to come before the conversion to void*, which loses the type the caller needs to read the
    // pointer correctly.
    switch (t) {
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        // Kept when read-only: a write then changes nothing, as typing does.
        return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(t);
    }
}

QStringList TSpinEditAccessible::actionNames() const {
    return QAccessibleWidget::actionNames() << QAccessibleActionInterface::increaseAction()
                                            << QAccessibleActionInterface::decreaseAction();
}

void TSpinEditAccessible::doAction(const QString& actionName) {
    // The arrows' own steps: on a read-only box they beep.
    if (actionName == QAccessibleActionInterface::increaseAction()) {
        Box()->stepUp();
    } else if (actionName == QAccessibleActionInterface::decreaseAction()) {
        Box()->stepDown();
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}

QVariant TSpinEditAccessible::currentValue() const {
    return Box()->value();
}

void TSpinEditAccessible::setCurrentValue(const QVariant& value) {
    bool ok = false;
    const int number = value.toInt(&ok);
    // A value that doesn't convert to a whole number, such as the text "abc", leaves ok false and
    // the box as it was.
    if (ok && !Box()->isReadOnly()) {
        Box()->setValue(number);
    }
}

QVariant TSpinEditAccessible::maximumValue() const {
    // Equal bounds mean none: every whole number can be shown.
    const TSpinEdit* box = Box();
    // Bounds 0 and 0 report the largest int, while bounds 1 and 10 report 10. minimumValue makes
    // the same test, so both ends open together.
    return box->minValue() == box->maxValue() ? std::numeric_limits<int>::max() : box->maxValue();
}

QVariant TSpinEditAccessible::minimumValue() const {
    const TSpinEdit* box = Box();
    return box->minValue() == box->maxValue() ? std::numeric_limits<int>::min() : box->minValue();
}

QVariant TSpinEditAccessible::minimumStepSize() const {
    return Box()->increment();
}

void TSpinEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const QLineEdit* field = Field();
    // Without a selection the field gives -1 as its start, so the empty range 0 to 0 is reported
    // instead.
    if (selectionIndex != 0 || !field->hasSelectedText()) {
        *startOffset = *endOffset = 0;
        return;
    }
    *startOffset = field->selectionStart();
    *endOffset = field->selectionStart() + field->selectionLength();
}

int TSpinEditAccessible::selectionCount() const {
    return Field()->hasSelectedText() ? 1 : 0;
}

void TSpinEditAccessible::addSelection(int startOffset, int endOffset) {
    // A line edit holds one selection, so adding one replaces the current one.
    setSelection(0, startOffset, endOffset);
}

void TSpinEditAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        Field()->deselect();
    }
}

void TSpinEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        // The field wants a start and a length: offsets 1 and 4 select three characters.
        Field()->setSelection(startOffset, endOffset - startOffset);
    }
}

int TSpinEditAccessible::cursorPosition() const {
    return Field()->cursorPosition();
}

void TSpinEditAccessible::setCursorPosition(int position) {
    Field()->setCursorPosition(position);
}

QString TSpinEditAccessible::text(int startOffset, int endOffset) const {
    const QString shown = Field()->text();
    // A negative end means the end of the text: in "12345", 1 and -1 give "2345".
    if (endOffset < 0) {
        endOffset = int(shown.size());
    }
    return startOffset < 0 || endOffset < startOffset
               ? QString()
               : shown.mid(startOffset, endOffset - startOffset);
}

int TSpinEditAccessible::characterCount() const {
    return int(Field()->text().size());
}

QRect TSpinEditAccessible::characterRect(int offset) const {
    const QLineEdit* field = Field();
    const QString shown = field->text();
    if (offset < 0 || offset >= shown.size()) {
        return QRect();
    }
    // Measured from the caret, which the field places wherever it has scrolled to; the
    // field's cursor rectangle leaves room either side of the caret, which is its middle.
    const QRect cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caret = cursor.left() + cursor.width() / 2;
    const int at = field->cursorPosition();
    const QFontMetrics metrics(field->font());
    // With the caret at 2 in "1234", offset 3 lies the width of "3" to its right and offset 0 the
    // width of "12" to its left.
    const int x = offset >= at ? caret + metrics.horizontalAdvance(shown.mid(at, offset - at))
                               : caret - metrics.horizontalAdvance(shown.mid(offset, at - offset));
    const QRect character(x, cursor.y(), metrics.horizontalAdvance(shown.at(offset)),
                          cursor.height());
    // Screen coordinates, which offsetAtPoint relies on when it compares this with its point.
    return QRect(field->mapToGlobal(character.topLeft()), character.size());
}

int TSpinEditAccessible::offsetAtPoint(const QPoint& point) const {
    // Only a digit in view can be under the point.
    const QLineEdit* field = Field();
    if (!field->rect().contains(field->mapFromGlobal(point))) {
        return -1;
    }
    for (int offset = 0; offset < characterCount(); ++offset) {
        if (characterRect(offset).contains(point)) {
            return offset;
        }
    }
    return -1;
}

void TSpinEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
    // The start comes last so that it stays in view when the range is wider than the field. The
    // caret is left there, and any selection is dropped.
    Field()->setCursorPosition(endIndex);
    Field()->setCursorPosition(startIndex);
}

QString TSpinEditAccessible::attributes(int, int* startOffset, int* endOffset) const {
    // One font and colour for the whole number.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void TSpinEditAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void TSpinEditAccessible::insertText(int offset, const QString& text) {
    // An empty range removes nothing: 5 inserted at offset 1 of "12" gives "152".
    replaceText(offset, offset, text);
}

void TSpinEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    // Written text becomes the value, as typing does; text that is no acceptable number
    // changes nothing.
    if (Box()->isReadOnly()) {
        return;
    }
    // The edit is made on a copy, so rejected text never reaches the box.
    QString edited = Box()->text();
    // Offsets are clamped to the text, and the end never falls before the start. In "1234",
    // replacing 1 to 3 with "9" gives "194"; a start of 10 becomes 4 and appends.
    const int from = qBound(0, startOffset, int(edited.size()));
    const int to = endOffset < 0 ? int(edited.size()) : qBound(from, endOffset, int(edited.size()));
    edited.replace(from, to - from, text);
    int position = 0;
    // Text that is merely on its way to a valid number is refused too, since no further typing
    // follows to complete it. validate takes both arguments by reference; the position is needed
    // for the call but not used afterwards.
    if (Box()->validate(edited, position) == QValidator::Acceptable) {
        Box()->setValue(edited.toInt());
    }
}
