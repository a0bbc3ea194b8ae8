// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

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

    int value() const { return FValue; }
    void setValue(int value);
    int minValue() const { return FMinValue; }
    void setMinValue(int minValue);
    int maxValue() const { return FMaxValue; }
    void setMaxValue(int maxValue);
    int increment() const { return FIncrement; }
    void setIncrement(int increment) { FIncrement = increment; }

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
    bool Bounded() const { return FMinValue != FMaxValue; }
    int Bound(int value) const;
    bool RefusesText(const QKeyEvent& event) const;
    QStyle::SubControl ArrowAt(const QPoint& pos) const;
    void Beep();
    void TakeEditedText(const QString& text);
    void ShowValue();

    int FValue = 0;
    int FMinValue = 0;
    int FMaxValue = 0;
    int FIncrement = 1;
    QStyle::SubControl FHeldArrow = QStyle::SC_None;
};
