// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TWin32.h"

#include <QWindow>

#include <windows.h>

void TWin32::Ring() {
    // The default beep sound of the user's sound scheme, as Windows programs ring it.
    MessageBeep(MB_OK);
}

void TWin32::PublishIconName(QWindow*, const QString&) {
    // The taskbar names a window by its title: there is no icon name of its own.
}

QMargins TWin32::FrameMargins(QWindow* window) {
    // Known as soon as the window is made.
    return window->frameMargins();
}

QByteArray TWin32::UnopenedDisplay(const QString&, const QString&) const {
    // Windows always has its desktop.
    return {};
}

const char* TWin32::LostConnection(const QString&) const {
    return nullptr;
}

int TWin32::Finish(int status) {
    return status;
}
