// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TFloorCourt.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TFloorCourt::TFloorCourt(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 609, 400);
    setMouseTracking(true);
    // paintEvent covers every pixel it is asked for: no background erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    FTimer.setTimerType(Qt::PreciseTimer);
    FTimer.setInterval(10);
    connect(&FTimer, &QTimer::timeout, this, &TFloorCourt::Step);
    // The disc starts on the first press anywhere in the window, as the game's
    // rally starts on a click, so that until then nothing ticks.
    parent->installEventFilter(this);
}

bool TFloorCourt::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && !FTimer.isActive()) {
        FTimer.start();
    }
    return QWidget::eventFilter(watched, event);
}

void TFloorCourt::Step() {
    const QRect old = FDisc;
    // Bounce before leaving the court or entering the paddle's column.
    const QRect next = FDisc.translated(FDeltaX, FDeltaY);
    if (next.left() < FPaddle.width() || next.left() > width() - FDisc.width()) {
        FDeltaX = -FDeltaX;
    }
    if (next.top() < 0 || next.top() > height() - FDisc.height()) {
        FDeltaY = -FDeltaY;
    }
    FDisc.translate(FDeltaX, FDeltaY);
    update(old);
    update(FDisc);
}

void TFloorCourt::mouseMoveEvent(QMouseEvent* event) {
    const int top = qRound(event->position().y());
    if (top == FPaddle.top()) {
        return;
    }
    update(FPaddle);
    FPaddle.moveTop(top);
    update(FPaddle);
}

void TFloorCourt::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(166, 202, 240));
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 255, 0));
    painter.drawEllipse(FDisc.adjusted(0, 0, -1, -1));
    painter.fillRect(FPaddle, Qt::black);
    painter.fillRect(FPaddle.adjusted(1, 1, -1, -1), QColor(255, 0, 0));
}
