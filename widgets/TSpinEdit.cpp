#include "TSpinEdit.h"

#include "TBell.h"
#include "TSpinEditStyle.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleOptionSpinBox>

#include <limits>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    // A copy of the application style, owned here, so the look stays the application's.
    auto* style = new TSpinEditStyle(QApplication::style()->name());
    style->setParent(this);
    setStyle(style);
    lineEdit()->setText(QString::number(m_value));
    connect(lineEdit(), &QLineEdit::textEdited, this, &TSpinEdit::takeEditedText);
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (!isReadOnly() && lineEdit()->text() != QString::number(m_value))
            showValue();
    });
}

void TSpinEdit::setValue(int value) {
    value = bound(value);
    if (value == m_value)
        return;
    m_value = value;
    showValue();
    emit valueChanged(m_value);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, m_value);
        QAccessible::updateAccessibility(&event);
    }
}

void TSpinEdit::setMinValue(int minValue) {
    m_minValue = minValue;
    setValue(m_value);
}

void TSpinEdit::setMaxValue(int maxValue) {
    m_maxValue = maxValue;
    setValue(m_value);
}

int TSpinEdit::bound(int value) const {
    if (!bounded())
        return value;
    if (value < m_minValue)
        return m_minValue;
    if (value > m_maxValue)
        return m_maxValue;
    return value;
}

void TSpinEdit::showValue() {
    lineEdit()->setText(QString::number(m_value));
    // Show the number from its first digit: a long one is cut on the right.
    lineEdit()->setCursorPosition(0);
}

void TSpinEdit::takeEditedText(const QString& text) {
    bool ok = false;
    const int typed = text.toInt(&ok);
    if (!ok || typed != bound(typed) || typed == m_value)
        return;
    m_value = typed;
    emit valueChanged(m_value);
}

void TSpinEdit::stepBy(int steps) {
    if (isReadOnly()) {
        beep();
        return;
    }
    const long long next =
        static_cast<long long>(m_value) + static_cast<long long>(steps) * m_increment;
    const long long lowest = std::numeric_limits<int>::min();
    const long long highest = std::numeric_limits<int>::max();
    setValue(static_cast<int>(next < lowest ? lowest : next > highest ? highest : next));
    selectAll();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    // Read-only arrows stay live: they beep.
    if (isReadOnly())
        return StepUpEnabled | StepDownEnabled;
    StepEnabled enabled = StepNone;
    const int highest = bounded() ? m_maxValue : std::numeric_limits<int>::max();
    const int lowest = bounded() ? m_minValue : std::numeric_limits<int>::min();
    if (m_value < highest)
        enabled |= StepUpEnabled;
    if (m_value > lowest)
        enabled |= StepDownEnabled;
    return enabled;
}

QValidator::State TSpinEdit::validate(QString& input, int&) const {
    if (input.isEmpty() || input == u"-" || input == u"+")
        return QValidator::Intermediate;
    bool ok = false;
    const int typed = input.toInt(&ok);
    if (!ok)
        return QValidator::Invalid;
    return typed == bound(typed) ? QValidator::Acceptable : QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& input) const {
    input = QString::number(m_value);
}

bool TSpinEdit::refusesText(const QKeyEvent& event) const {
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QString decimalPoint = locale().decimalPoint();
    for (const QChar c : text) {
        if (!c.isPrint() || c.isDigit() || c == u'+' || c == u'-' || decimalPoint.contains(c))
            continue;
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
            beep();
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            event->accept();
            return;
        case Qt::Key_Enter:
        case Qt::Key_Return:
            beep();
            break;
        default:
            break;
        }
    }
    if (refusesText(*event))
        beep();
    QAbstractSpinBox::keyPressEvent(event);
}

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

QStyle::SubControl TSpinEdit::arrowAt(const QPoint& pos) const {
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QStyle::SubControl hit =
        style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, pos, this);
    return hit == QStyle::SC_SpinBoxUp || hit == QStyle::SC_SpinBoxDown ? hit : QStyle::SC_None;
}

void TSpinEdit::mousePressEvent(QMouseEvent* event) {
    const QStyle::SubControl arrow =
        event->button() == Qt::LeftButton ? arrowAt(event->position().toPoint()) : QStyle::SC_None;
    if (arrow != QStyle::SC_None && !hasFocus() && focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    QAbstractSpinBox::mousePressEvent(event);
    if (arrow != QStyle::SC_None && event->isAccepted())
        m_heldArrow = arrow;
}

void TSpinEdit::mouseMoveEvent(QMouseEvent* event) {
    // The repeat stops as soon as the pointer leaves the held arrow, also before its first
    // repetition; a stand-in release ends it in the base class, before that class could
    // start repeating the other arrow.
    if (m_heldArrow != QStyle::SC_None && arrowAt(event->position().toPoint()) != m_heldArrow) {
        m_heldArrow = QStyle::SC_None;
        QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(),
                            Qt::LeftButton, event->buttons() & ~Qt::LeftButton, event->modifiers());
        QAbstractSpinBox::mouseReleaseEvent(&release);
    }
    QAbstractSpinBox::mouseMoveEvent(event);
}

void TSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_heldArrow = QStyle::SC_None;
    QAbstractSpinBox::mouseReleaseEvent(event);
}

void TSpinEdit::beep() {
    emit beeped();
    TBell::Ring();
}
