// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TWindowSystem.h"

// X11 (Qt's xcb platform): the X bell, which desktops play as their sound theme's bell; the
// ICCCM icon name written beside Qt's EWMH one; the frame asked of the window manager before
// the window is shown; and what Qt's xcb platform says when it cannot reach the X server or
// the connection breaks. The program tears down fully at exit.
class TX11 : public TWindowSystem {
public:
    void Ring() override;
    void PublishIconName(QWindow* window, const QString& name) override;
    QMargins FrameMargins(QWindow* window) override;
    QByteArray UnopenedDisplay(const QString& category, const QString& message) const override;
    const char* LostConnection(const QString& message) const override;
};
