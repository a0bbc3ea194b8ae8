// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TButton.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    // Qt makes a focused auto-default button its window's default one.
    setAutoDefault(true);
}

void TButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!isDefault()) {
        PaintButton(painter, option);
        return;
    }
    // The usual button one pixel smaller, on a dark ground that shows as a line around it
    // and in the corners that its rounding leaves.
    painter.fillRect(rect(), palette().color(QPalette::ButtonText));
    option.rect.adjust(1, 1, -1, -1);
    PaintButton(painter, option);
}

void TButton::PaintButton(QStylePainter& painter, const QStyleOptionButton& option) {
    painter.drawControl(QStyle::CE_PushButton, option);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The form walks its controls on the arrows it takes; the rest (with Alt held)
        // belong to the system, not to a button's own walk among its neighbours.
        event->ignore();
        return;
    default:
        QPushButton::keyPressEvent(event);
    }
}
