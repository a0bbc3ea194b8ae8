// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TWindowSystem.h"

// Wayland (Qt's wayland platform): the sound theme's bell through libcanberra, since the
// platform rings none; no icon name beside the app id and title Qt sets; the lines Qt's
// Wayland client says when the compositor goes away; and an exit that skips the platform's
// teardown.
class TWayland : public TWindowSystem {
public:
    void Ring() override;
    void PublishIconName(QWindow* window, const QString& name) override;
    QMargins FrameMargins(QWindow* window) override;
    QByteArray UnopenedDisplay(const QString& category, const QString& message) const override;
    const char* LostConnection(const QString& message) const override;
    int Finish(int status) override;
};
