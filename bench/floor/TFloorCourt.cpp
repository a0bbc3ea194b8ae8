#include "TFloorCourt.h"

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
    FTimer.start();
}

void TFloorCourt::Step() {
    const QRect old = FDisc;
    FDisc.translate(FDeltaX, FDeltaY);
    if (FDisc.left() < 0 || FDisc.left() > width() - FDisc.width()) {
        FDeltaX = -FDeltaX;
    }
    if (FDisc.top() < 0 || FDisc.top() > height() - FDisc.height()) {
        FDeltaY = -FDeltaY;
    }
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
    painter.fillRect(event->rect(), QColor(0, 255, 255));
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 255, 0));
    painter.drawEllipse(FDisc.adjusted(0, 0, -1, -1));
    painter.fillRect(FPaddle, QColor(255, 0, 0));
}
