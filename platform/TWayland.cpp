// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TWayland.h"

#include "TCanberra.h"

#include <cstdio>
#include <cstdlib>

void TWayland::Ring() {
    // Qt 6.4's Wayland platform rings nothing for QApplication::beep, so the sound theme's
    // bell is played here. Not bound to that version: a Qt that rings does so only through
    // a compositor offering a system bell protocol, which many (sway among them) lack. It can
    // go once QApplication::beep alone makes Wayland.Bell hear the bell on the sound server.
    // A server that went away since the last ring leaves a context that can only fail: a
    // fresh one reaches the server that may have come back since.
    if (!TCanberra::PlayBell()) {
        TCanberra::Close();
        TCanberra::PlayBell();
    }
}

QByteArray TWayland::UnopenedDisplay(const QString&, const QString& message) const {
    // What Qt 6.4's Wayland client says when it cannot reach the compositor ("Failed to
    // create wl_display (...)"); Robustness.NoDisplay fails when the display goes unnamed.
    if (!message.startsWith(QLatin1String("Failed to create wl_display"))) {
        return {};
    }
    // The compositor's socket, as the Wayland library looks for it.
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    return "Wayland display " + (display.isEmpty() ? QByteArrayLiteral("wayland-0") : display);
}

const char* TWayland::LostConnection(const QString& message) const {
    // What Qt 6.4's Wayland client says, and then exits on, when the compositor goes away
    // ("The Wayland connection broke. Did the Wayland compositor die?") or the connection
    // fails. Robustness.ServerGone kills the compositor under the game and fails when the
    // program's own line is missing: that is where a change of Qt's wording shows.
    if (message.startsWith(QLatin1String("The Wayland connection broke")) ||
        message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"))) {
        return "the Wayland compositor has gone away";
    }
    return nullptr;
}

int TWayland::Finish(int status) {
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Qt 6.4's Wayland platform can wait for ever in its display's teardown: its event
    // thread waits on a read that the main thread has begun and never finishes. The window
    // is gone and nothing is kept, so the program leaves at once (and a sanitizer build
    // checks for leaks on X11 only, where everything is torn down). Built against a later
    // Qt, the program tears down as on X11; Wayland.Session's compositor-close case, which
    // closes the window eight times and fails if the program does not end, shows whether
    // this must come back for it.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
#else
    return status;
#endif
}
