// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TPanel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <utility>

namespace {

bool SwallowedKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        return false;
    }
}

} // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent), FColor(palette().color(QPalette::Button)) {
    // Tab and clicks pass the panel by; only the form's arrow keys give it the focus.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::setColor(const QColor& color) {
    if (color == FColor) {
        return;
    }
    FColor = color;
    update();
}

void TPanel::showEvent(QShowEvent*) {
    WatchWindow();
}

// Qt's own mouse delivery grabs on every button and hands moves to the grabber
// or up to parents, which is not how the panel reports. So every mouse event of
// the window is looked at here, once, before Qt delivers it to any widget.
void TPanel::WatchWindow() {
    QWindow* handle = window()->windowHandle();
    if (handle == FWatched) {
        return;
    }
    if (FWatched) {
        FWatched->removeEventFilter(this);
    }
    FCapture = Free;
    FWatched = handle;
    if (FWatched) {
        FWatched->installEventFilter(this);
    }
}

bool TPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWatched) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            Pointer(*static_cast<QMouseEvent*>(event));
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TPanel::Pointer(const QMouseEvent& event) {
    const QPoint inWindow = event.position().toPoint();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event.button() == Qt::LeftButton) {
            FCapture = window()->childAt(inWindow) == this ? Surface : Elsewhere;
        }
        return;
    case QEvent::MouseButtonRelease:
        if (event.button() == Qt::LeftButton) {
            FCapture = Free;
        }
        return;
    default:
        break;
    }
    // A release can go astray (a modal box that opened meanwhile took it); the
    // buttons held tell the truth.
    if (!(event.buttons() & Qt::LeftButton)) {
        FCapture = Free;
    }
    if (FCapture == Elsewhere) {
        return;
    }
    const QPoint here = mapFrom(window(), inWindow);
    if (FCapture == Free && (!rect().contains(here) || window()->childAt(inWindow) != this)) {
        return;
    }
    emit mouseMoved(TShiftState{event.buttons(), event.modifiers()}, static_cast<qint16>(here.x()),
                    static_cast<qint16>(here.y()));
}

void TPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Only the parts asked for: a moving shape asks for two small boxes, not the
    // panel. The painter is clipped to them, so one fill of their bounds is enough.
    painter.fillRect(event->rect(), FColor);
    // The bevel's edges, each only where it was asked for: a moving shape seldom
    // touches one, and a clipped fill still costs as much as a drawn one.
    const int w = width();
    const int h = height();
    const QColor& shadow = palette().color(QPalette::Dark);
    const QColor& highlight = palette().color(QPalette::Light);
    const std::pair<QRect, const QColor&> edges[] = {{QRect(0, 0, w, 1), shadow},
                                                     {QRect(0, 0, 1, h), shadow},
                                                     {QRect(0, h - 1, w, 1), highlight},
                                                     {QRect(w - 1, 0, 1, h), highlight}};
    for (const auto& [edge, colour] : edges) {
        if (event->region().intersects(edge)) {
            painter.fillRect(edge, colour);
        }
    }
}

void TPanel::keyPressEvent(QKeyEvent* event) {
    if (SwallowedKey(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPanel::keyReleaseEvent(QKeyEvent* event) {
    if (SwallowedKey(*event)) {
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}
