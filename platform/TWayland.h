// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TWindowSystem.h"

// Wayland (Qt's wayland platform): the sound theme's bell through libcanberra, since the
// platform rings none; what Qt's Wayland client says when it cannot reach the compositor or
// the compositor goes away; and an exit that skips the platform's teardown. A surface has
// its title and app id, which Qt sets, and no icon name; the compositor places the window,
// frame and all.
class TWayland : public TWindowSystem {
public:
    void Ring() override;
    QByteArray UnopenedDisplay(const QString& category, const QString& message) const override;
    const char* LostConnection(const QString& message) const override;
    int Finish(int status) override;
};
