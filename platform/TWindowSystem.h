// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QMargins>
#include <QString>
#include <QWindow>

// What one window system does its own way: each window system the program runs on has a
// class of its own derived from this one, and TDesktop picks the one in use. A window system
// rings its bell its own way; for the rest, what is here is what a window system does that
// needs nothing of the program, and a class overrides only what its window system does.
class TWindowSystem {
public:
    virtual ~TWindowSystem() = default;

    // Called once the QApplication stands, before the window is built, for what the window
    // system must watch over the whole run.
    virtual void WatchApplication() {}

    // Sounds the desktop's bell.
    virtual void Ring() = 0;
    // Writes the window's icon name where the window system keeps one apart from Qt's own;
    // most keep none, and name a window by the title Qt sets.
    virtual void PublishIconName(QWindow* window, const QString& name) {
        Q_UNUSED(window);
        Q_UNUSED(name);
    }
    // The frame the window system puts round the window, in its logical pixels, as far as
    // it can be known before the window is shown: what Qt knows of it, by default.
    virtual QMargins FrameMargins(QWindow* window) { return window->frameMargins(); }
    // What the program names, after "cannot open ", when a message the toolkit gave at
    // start, in its category, tells that this window system's display could not be opened
    // ("display :0"); empty for any other message, and always where the display is there as
    // long as the program runs.
    virtual QByteArray UnopenedDisplay(const QString& category, const QString& message) const {
        Q_UNUSED(category);
        Q_UNUSED(message);
        return {};
    }
    // The line the program says, after its name, in place of the toolkit's message when that
    // message tells that the window system has gone away; null for any other message, and
    // always where the window system never goes away under the program. Called from
    // whichever thread the toolkit says it from.
    virtual const char* LostConnection(const QString& message) const {
        Q_UNUSED(message);
        return nullptr;
    }
    // Called once the event loop has returned and the window is gone, with the status to end
    // with: returns it, after a full teardown, or ends the program there where tearing the
    // platform down could hang.
    virtual int Finish(int status) { return status; }
};
