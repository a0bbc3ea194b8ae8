// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TWindowSystem.h"

// The browser (Qt's wasm platform, on a page of our own): a short tone through the page's
// Web Audio for the bell, which Qt does not ring there; no icon name beside the title Qt
// gives the window; the frame Qt draws itself; a window system that never goes away under
// the program; the left button's hold on the pointer, which the page gives a window only
// when asked; the keyboard given back to the window that remains when another closes; and
// an end of the program's own, since Qt's event loop never returns in a page: when the
// application is asked to quit, the program stops and the page says that the game is over.
class TBrowser : public TWindowSystem {
public:
    void WatchApplication() override;
    void Ring() override;
    void PublishIconName(QWindow* window, const QString& name) override;
    QMargins FrameMargins(QWindow* window) override;
    QByteArray UnopenedDisplay(const QString& category, const QString& message) const override;
    const char* LostConnection(const QString& message) const override;
    int Finish(int status) override;
};
