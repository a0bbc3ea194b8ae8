// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TWindowSystem.h"

// Windows' own window system, Win32 (Qt's windows platform): the system's default sound for
// the bell; the taskbar takes the window's title and icon as Qt sets them; the window system
// never goes away under a running program; and a full teardown at exit.
class TWin32 : public TWindowSystem {
public:
    void Ring() override;
    void PublishIconName(QWindow* window, const QString& name) override;
    QMargins FrameMargins(QWindow* window) override;
    QByteArray UnopenedDisplay(const QString& category, const QString& message) const override;
    const char* LostConnection(const QString& message) const override;
    int Finish(int status) override;
};
