// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TBrowser.h"

#include "TBrowserAccessibility.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <emscripten.h>

// The page's tone (browser.lib.js).
extern "C" void zabrolo_play_tone();

namespace {

// Watches the application for the whole run, for what the page does not do by itself.
class TWatcher : public QObject {
public:
    explicit TWatcher(TBrowser& browser)
        : QObject(QCoreApplication::instance()), FBrowser(browser) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            if (watched->isWindowType()) {
                Hold(static_cast<QWindow*>(watched), static_cast<QMouseEvent*>(event));
            }
            break;
        case QEvent::Hide:
            if (watched->isWindowType()) {
                QTimer::singleShot(0, this, &TWatcher::ActivateRemaining);
            }
            break;
        case QEvent::Quit:
            if (watched == QCoreApplication::instance()) {
                // Qt's loop would return 0 here, and the program end after it.
                FBrowser.Finish(0);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A desktop gives the keyboard back to the window below one that closes (the error box's
    // owner); Qt's page leaves no window active, and keys would go nowhere until a click.
    static void ActivateRemaining() {
        if (QGuiApplication::focusWindow()) {
            return;
        }
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (auto window = windows.crbegin(); window != windows.crend(); ++window) {
            if ((*window)->isVisible() && (*window)->type() != Qt::Popup &&
                (*window)->type() != Qt::ToolTip) {
                (*window)->requestActivate();
                return;
            }
        }
    }

    // Qt's page delivers a window the pointer's moves outside it only while the window holds
    // the pointer, as a desktop's window does from a press of the left button until its
    // release; another button pressed and released meanwhile lets go of nothing. A finger
    // comes as the left button (Qt makes mouse events of the first one), and a finger keeps
    // its window of itself. Menus hold the pointer themselves.
    static void Hold(QWindow* window, const QMouseEvent* event) {
        if (window->type() == Qt::Popup) {
            return;
        }
        if (event->type() != QEvent::MouseButtonRelease && event->button() == Qt::LeftButton) {
            window->setMouseGrabEnabled(true);
        } else if (!(event->buttons() & Qt::LeftButton)) {
            window->setMouseGrabEnabled(false);
        }
    }

    TBrowser& FBrowser;
};

} // namespace

void TBrowser::WatchApplication() {
    QCoreApplication::instance()->installEventFilter(new TWatcher(*this));
    TBrowserAccessibility::Install();
    if (qEnvironmentVariableIsSet("ZABROLO_REFUSE_TIMERS")) {
        RefuseTimers();
    }
}

void TBrowser::RefuseTimers() {
    // Once the windows are made: Qt starts no timer of a negative interval, as a system with
    // no timer left starts none.
    QTimer::singleShot(0, [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (const QWidget* window : windows) {
            const QObjectList objects = window->findChildren<QObject*>();
            for (QObject* object : objects) {
                if (object->metaObject()->indexOfProperty("interval") >= 0) {
                    object->setProperty("interval", -1);
                }
            }
        }
    });
}

void TBrowser::Ring() {
    zabrolo_play_tone();
}

int TBrowser::Finish(int status) {
    // The runtime ends: no timer or frame of the program runs again, and the page's handler
    // of the end (Module.onExit) shows that the game is over. The page keeps the runtime from
    // throwing its end through the browser's caller (Module.quit), so this returns.
    emscripten_force_exit(status);
    return status;
}
