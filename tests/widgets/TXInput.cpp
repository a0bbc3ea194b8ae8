// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TXInput.h"

#include <QMouseEvent>
#include <QTest>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Xlib's None would hide Qt's QEvent::None.
#undef None

namespace {

// X numbers the middle button 2 and the right one 3, while Qt's flag values are 4 and 2, so a cast
// would not do. Other buttons give 0.
unsigned int XButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    case Qt::RightButton:
        return 3;
    default:
        return 0;
    }
}

} // namespace

// A display that cannot be opened and a server without the test extension both end as a null
// FDisplay, which is what IsOpen reports.
TXInput::TXInput() : FDisplay(XOpenDisplay(nullptr)) {
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (FDisplay && !XTestQueryExtension(FDisplay, &event, &error, &major, &minor)) {
        XCloseDisplay(FDisplay);
        FDisplay = nullptr;
    }
}

TXInput::~TXInput() {
    if (FDisplay) {
        XCloseDisplay(FDisplay);
    }
}

void TXInput::Watch(QWindow* window) {
    // FWindow is a QPointer, so it is already null if the earlier window was destroyed. The new
    // window must not be null.
    if (FWindow) {
        FWindow->removeEventFilter(this);
    }
    FWindow = window;
    FWindow->installEventFilter(this);
}

bool TXInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWindow) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            FSeenType = event->type();
            FSeenButton = mouse->button();
            FSeenAt = mouse->globalPosition().toPoint();
            break;
        }
        // Counted without touching FSeenType, so a recorded press that Button waits for is not
        // overwritten.
        case QEvent::MouseButtonDblClick:
            ++FDoubleClicks;
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool TXInput::WaitFor(QEvent::Type type, Qt::MouseButton button, const QPoint& global) {
    // The round trip makes sure the server has acted before Qt is asked to read.
    XSync(FDisplay, False);
    // qWaitFor keeps Qt's events running while it polls, and gives false when its time runs out.
    return QTest::qWaitFor(
        [&] { return FSeenType == type && FSeenButton == button && FSeenAt == global; });
}

bool TXInput::MoveTo(const QPoint& global) {
    // The server reports no motion for a pointer that stays put, so waiting here would only time
    // out.
    if (global == FPointer) {
        return true;
    }
    // Cleared before the event is sent, so that an earlier, identical one cannot satisfy the wait.
    FSeenType = QEvent::None;
    XTestFakeMotionEvent(FDisplay, -1, global.x(), global.y(), CurrentTime);
    FPointer = global;
    return WaitFor(QEvent::MouseMove, Qt::NoButton, global);
}

void TXInput::Park(const QPoint& global) {
    XTestFakeMotionEvent(FDisplay, -1, global.x(), global.y(), CurrentTime);
    XSync(FDisplay, False);
    FPointer = global;
}

bool TXInput::Button(Qt::MouseButton button, bool down) {
    FSeenType = QEvent::None;
    XTestFakeButtonEvent(FDisplay, XButton(button), down ? True : False, CurrentTime);
    // Noted before the wait, so ReleaseAll still lets go of a button whose press was never seen.
    FHeld.setFlag(button, down);
    return WaitFor(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, button, FPointer);
}

bool TXInput::Press(Qt::MouseButton button) {
    return Button(button, true);
}

bool TXInput::Release(Qt::MouseButton button) {
    return Button(button, false);
}

void TXInput::HoldShift(bool down) {
    XTestFakeKeyEvent(FDisplay, XKeysymToKeycode(FDisplay, XK_Shift_L), down ? True : False,
                      CurrentTime);
    XSync(FDisplay, False);
    FShift = down;
}

bool TXInput::ReleaseAll() {
    if (FShift) {
        HoldShift(false);
    }
    bool ok = true;
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
        if (FHeld.testFlag(button)) {
            // Release stands left of the && so that it runs even after an earlier button has
            // failed.
            ok = Release(button) && ok;
        }
    }
    return ok;
}
