#pragma once

#include <QAbstractSpinBox>
#include <QStyle>

// A whole-number box with up and down arrows. Equal minValue and maxValue mean no bounds.
// Read-only, it keeps its arrows live: a press on them, the Up and Down keys, Enter and any
// typed character that cannot belong to a number sound the beep and change nothing.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);
    int minValue() const { return m_minValue; }
    void setMinValue(int minValue);
    int maxValue() const { return m_maxValue; }
    void setMaxValue(int maxValue);
    int increment() const { return m_increment; }
    void setIncrement(int increment) { m_increment = increment; }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

signals:
    void valueChanged(int value);
    // Emitted each time the box sounds the beep, right before the desktop's bell rings.
    void beeped();

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool bounded() const { return m_minValue != m_maxValue; }
    int bound(int value) const;
    bool refusesText(const QKeyEvent& event) const;
    QStyle::SubControl arrowAt(const QPoint& pos) const;
    void beep();
    void takeEditedText(const QString& text);
    void showValue();

    int m_value = 0;
    int m_minValue = 0;
    int m_maxValue = 0;
    int m_increment = 1;
    QStyle::SubControl m_heldArrow = QStyle::SC_None;
};
