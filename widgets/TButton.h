// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPushButton>

class QStyleOptionButton;
class QStylePainter;

// A push button as a desktop dialog has it: Space and Enter press it while it
// has the focus, and it then wears the heavier frame of the default button, a
// dark line around its usual frame. The arrow keys are the form's, not its.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // Draws the button's face, frame and label within option.rect.
    virtual void PaintButton(QStylePainter& painter, const QStyleOptionButton& option);
};
