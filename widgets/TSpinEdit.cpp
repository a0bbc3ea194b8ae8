// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TSpinEdit.h"

#include "TDesktop.h"
#include "TSpinEditStyle.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionSpinBox>

#include <limits>

// Keeps a whole number and the text that shows it in step. FValue changes in two ways: setValue
// brings a number into range, rewrites the text and signals, and steps and new bounds go through
// it; TakeEditedText adopts what is typed and leaves the text alone. Text that never became a
// value gives way to FValue when editing ends. Key and mouse handlers filter events before the
// base class sees them, which turns arrow presses into stepBy.
TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    // A copy of the application style, owned here, so the look stays the application's.
    auto* style = new TSpinEditStyle(QApplication::style()->name());
    style->setParent(this);
    setStyle(style);
    lineEdit()->setText(QString::number(FValue));
    connect(lineEdit(), &QLineEdit::textEdited, this, &TSpinEdit::TakeEditedText);
    // Typed text may differ from the number it was taken for: "007" sets 7 and is rewritten as "7"
    // only here, once editing is over.
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (!isReadOnly() && lineEdit()->text() != QString::number(FValue)) {
            ShowValue();
        }
    });
}

// The range comes before the comparison: with bounds 0 and 100 and a value of 100, a request for
// 120 becomes 100 and signals nothing.
void TSpinEdit::setValue(int value) {
    value = Bound(value);
    if (value == FValue) {
        return;
    }
    FValue = value;
    ShowValue();
    emit valueChanged(FValue);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, FValue);
        QAccessible::updateAccessibility(&event);
    }
}

// The bound is stored first, so that setValue judges the present value by the new range; a value
// left outside moves to the nearest bound and is signalled.
void TSpinEdit::setMinValue(int minValue) {
    FMinValue = minValue;
    setValue(FValue);
}

void TSpinEdit::setMaxValue(int maxValue) {
    FMaxValue = maxValue;
    setValue(FValue);
}

int TSpinEdit::Bound(int value) const {
    if (!Bounded()) {
        return value;
    }
    if (value < FMinValue) {
        return FMinValue;
    }
    if (value > FMaxValue) {
        return FMaxValue;
    }
    return value;
}

void TSpinEdit::ShowValue() {
    lineEdit()->setText(QString::number(FValue));
    // Show the number from its first digit: a long one is cut on the right.
    lineEdit()->setCursorPosition(0);
}

// Bypasses setValue, whose ShowValue would move the cursor to the front in the middle of typing.
// With bounds 10 and 50, typing "42" leaves the value alone at "4" and sets it at "42".
void TSpinEdit::TakeEditedText(const QString& text) {
    bool ok = false;
    const int typed = text.toInt(&ok);
    if (!ok || typed != Bound(typed) || typed == FValue) {
        return;
    }
    FValue = typed;
    emit valueChanged(FValue);
}

void TSpinEdit::stepBy(int steps) {
    if (isReadOnly()) {
        Beep();
        return;
    }
    // Summed in 64 bits, since an int could overflow: 2147483640 plus one step of 10 is held at
    // 2147483647, and setValue then applies the bounds.
    const long long next =
        static_cast<long long>(FValue) + static_cast<long long>(steps) * FIncrement;
    const long long lowest = std::numeric_limits<int>::min();
    const long long highest = std::numeric_limits<int>::max();
    setValue(static_cast<int>(next < lowest ? lowest : next > highest ? highest : next));
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    // Read-only arrows stay live: they beep.
    if (isReadOnly()) {
        return StepUpEnabled | StepDownEnabled;
    }
    StepEnabled enabled = StepNone;
    const int highest = Bounded() ? FMaxValue : std::numeric_limits<int>::max();
    const int lowest = Bounded() ? FMinValue : std::numeric_limits<int>::min();
    if (FValue < highest) {
        enabled |= StepUpEnabled;
    }
    if (FValue > lowest) {
        enabled |= StepDownEnabled;
    }
    return enabled;
}

// A number out of range is Intermediate, not Invalid, because more digits may bring it in: "4" on
// the way to "42" when the minimum is 10. A number too large for an int is Invalid.
QValidator::State TSpinEdit::validate(QString& input, int&) const {
    if (input.isEmpty() || input == u"-" || input == u"+") {
        return QValidator::Intermediate;
    }
    bool ok = false;
    const int typed = input.toInt(&ok);
    if (!ok) {
        return QValidator::Invalid;
    }
    return typed == Bound(typed) ? QValidator::Acceptable : QValidator::Intermediate;
}

// Unfinished text such as "-" falls back to the last value taken.
void TSpinEdit::fixup(QString& input) const {
    input = QString::number(FValue);
}

// Tells only whether a key deserves a beep; validate still decides what gets in. Shortcuts and
// control characters such as Enter's pass, and so does the locale's decimal point.
bool TSpinEdit::RefusesText(const QKeyEvent& event) const {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const QString text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    const QString decimalPoint = locale().decimalPoint();
    for (const QChar c : text) {
        if (!c.isPrint() || c.isDigit() || c == u'+' || c == u'-' || decimalPoint.contains(c)) {
            continue;
        }
        return true;
    }
    return false;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    if (isReadOnly()) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            event->accept();
            Beep();
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            event->accept();
            return;
        // Unlike the arrow keys, Enter still goes on to the base class after its beep.
        case Qt::Key_Enter:
        case Qt::Key_Return:
            Beep();
            break;
        default:
            break;
        }
    }
    if (RefusesText(*event)) {
        Beep();
    }
    QAbstractSpinBox::keyPressEvent(event);
}

// Accepted when read-only, so that the wheel doesn't scroll a parent instead.
void TSpinEdit::wheelEvent(QWheelEvent* event) {
    if (isReadOnly()) {
        event->accept();
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}

void TSpinEdit::focusInEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusInEvent(event);
    // Whatever brought the focus; a press on the text then places the cursor, as it comes
    // to the line edit right after this.
    selectAll();
}

QStyle::SubControl TSpinEdit::ArrowAt(const QPoint& pos) const {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, pos, this);
    return hit == QStyle::SC_SpinBoxUp || hit == QStyle::SC_SpinBoxDown ? hit : QStyle::SC_None;
}

void TSpinEdit::mousePressEvent(QMouseEvent* event) {
    const QStyle::SubControl arrow =
        event->button() == Qt::LeftButton ? ArrowAt(event->position().toPoint()) : QStyle::SC_None;
    // An arrow press takes the focus even under a policy that leaves clicks out, such as TabFocus;
    // NoFocus alone prevents it. This comes before the base class handles the press.
    if (arrow != QStyle::SC_None && !hasFocus() && focusPolicy() != Qt::NoFocus) {
        setFocus(Qt::MouseFocusReason);
    }
    QAbstractSpinBox::mousePressEvent(event);
    if (arrow != QStyle::SC_None && event->isAccepted()) {
        FHeldArrow = arrow;
    }
}

void TSpinEdit::mouseMoveEvent(QMouseEvent* event) {
    // The repeat stops as soon as the pointer leaves the held arrow, also before its first
    // repetition; a stand-in release ends it in the base class, before that class could
    // start repeating the other arrow.
    if (FHeldArrow != QStyle::SC_None && ArrowAt(event->position().toPoint()) != FHeldArrow) {
        FHeldArrow = QStyle::SC_None;
        QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(),
                            Qt::LeftButton, event->buttons() & ~Qt::LeftButton, event->modifiers());
        QAbstractSpinBox::mouseReleaseEvent(&release);
    }
    QAbstractSpinBox::mouseMoveEvent(event);
}

void TSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing another button leaves the held arrow as it is.
    if (event->button() == Qt::LeftButton) {
        FHeldArrow = QStyle::SC_None;
    }
    QAbstractSpinBox::mouseReleaseEvent(event);
}

void TSpinEdit::Beep() {
    emit beeped();
    TDesktop::Ring();
}
