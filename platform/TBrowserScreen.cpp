// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TBrowserScreen.h"

#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QtMath>

#include <emscripten/bind.h>

#include <algorithm>

// The page's screen functions (browser.lib.js): the page given the runtime, which it answers
// with its area; and the window's frame, in logical pixels, and its state (0 normal, 1
// maximised, 2 full screen), at every change.
extern "C" void zabrolo_screen_open();
extern "C" void zabrolo_screen_frame(int x, int y, int width, int height, int state);

namespace {

QPointer<TBrowserScreen> Current;

// Where a frame of this size lies centred in room, on a whole step, and never above or
// left of the room's edge: the title bar stays in reach.
int Centred(int room, int size, int step) {
    return std::max(0, qRound((room - size) / 2.0 / step) * step);
}

} // namespace

TBrowserScreen::TBrowserScreen(QWidget* window)
    : QObject(window), FWindow(window), FHandle(window->windowHandle()) {
    for (auto changed : {&QWindow::xChanged, &QWindow::yChanged, &QWindow::widthChanged,
                         &QWindow::heightChanged}) {
        connect(FHandle, changed, this, &TBrowserScreen::Report);
    }
    connect(FHandle, &QWindow::windowStateChanged, this, &TBrowserScreen::StateChanged);
}

void TBrowserScreen::Show(QWidget* window) {
    // The window's own, and with it Qt's frame, known before it shows.
    window->winId();
    Current = new TBrowserScreen(window);
    zabrolo_screen_open();
    Current->Centre();
    window->showNormal();
    Current->Report();
}

void TBrowserScreen::PageArea(double width, double height, int step) {
    if (!Current) {
        return;
    }
    Current->FArea = QSize(qFloor(width), qFloor(height));
    Current->FStep = std::max(1, step);
    Current->Centre();
    // Qt's widgets are painted afresh for a new device pixel ratio when their window goes
    // to another screen (the widget window's handleScreenChange); on the page's one screen
    // the ratio changes with a zoom, another display or the window's scale, and the parts
    // not painted again would stay at the old one.
    if (Current->FWindow && Current->FHandle) {
        const qreal ratio = Current->FHandle->devicePixelRatio();
        if (ratio != Current->FRatio) {
            const bool first = Current->FRatio == 0;
            Current->FRatio = ratio;
            if (!first && !QMetaObject::invokeMethod(Current->FHandle, "handleScreenChange")) {
                Current->FWindow->update();
            }
        }
    }
}

void TBrowserScreen::FullScreen(bool on) {
    if (!Current || !Current->FWindow || on == Current->FFullScreen) {
        return;
    }
    Current->FFullScreen = on;
    if (on) {
        Current->FMaximisedBefore = Current->FState == Qt::WindowMaximized;
        Current->FWindow->showMaximized();
    } else if (!Current->FMaximisedBefore) {
        Current->FWindow->showNormal();
    }
}

void TBrowserScreen::Centre() {
    // Maximised, the window is Qt's to place: it fills the screen, which the page makes
    // its whole area.
    if (!FHandle || FState != Qt::WindowNoState) {
        return;
    }
    QRect area(QPoint(0, 0), FArea);
    if (area.isEmpty() && FHandle->screen()) {
        // A page that gives no area: Qt's screen is all there is.
        area = FHandle->screen()->availableGeometry();
    }
    const QRect frame = FHandle->frameGeometry();
    const QPoint place = area.topLeft() + QPoint(Centred(area.width(), frame.width(), FStep),
                                                 Centred(area.height(), frame.height(), FStep));
    if (FWindow && place != frame.topLeft()) {
        // The frame's corner, Qt knowing the frame from the start: the widget's own place
        // changes at once, before the window shows.
        FWindow->move(place);
    }
}

void TBrowserScreen::Report() {
    if (!FHandle) {
        return;
    }
    const QRect frame = FHandle->frameGeometry();
    const int state = FState == Qt::WindowMaximized ? 1 : FState == Qt::WindowFullScreen ? 2 : 0;
    zabrolo_screen_frame(frame.x(), frame.y(), frame.width(), frame.height(), state);
}

void TBrowserScreen::StateChanged(Qt::WindowState state) {
    const bool restored = FState != Qt::WindowNoState && state == Qt::WindowNoState;
    FState = state;
    // Back to its own size, the window goes back to the middle of the page, which may have
    // changed meanwhile.
    if (restored) {
        Centre();
    }
    Report();
}

EMSCRIPTEN_BINDINGS(zabrolo_screen) {
    emscripten::function("zabroloPageArea", &TBrowserScreen::PageArea);
    emscripten::function("zabroloFullScreen", &TBrowserScreen::FullScreen);
}
