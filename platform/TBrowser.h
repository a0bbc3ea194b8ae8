// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TWindowSystem.h"

// The browser (Qt's wasm platform, on a page of our own): a short tone through the page's
// Web Audio for the bell, which Qt does not ring there; the left button's hold on the
// pointer, which the page gives a window only when asked; the keyboard given back to the
// window that remains when another closes; and an end of the program's own, since Qt's
// event loop never returns in a page: when the application is asked to quit, the program
// stops and the page says that the game is over. The page's tab shows its own title and
// icon, Qt draws the frame itself and knows it from the start, and the page is there for as
// long as the program runs. Screen readers learn of the windows through elements of the
// page (TBrowserAccessibility).
class TBrowser : public TWindowSystem {
public:
    void WatchApplication() override;
    void Ring() override;
    int Finish(int status) override;

private:
    // For the tests alone, which set ZABROLO_REFUSE_TIMERS in the page's environment before
    // the program starts (a player has no way to): no timer of the windows starts, so that
    // a serve opens the error box.
    static void RefuseTimers();
};
