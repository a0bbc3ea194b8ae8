// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TWindowSystem.h"

// Windows' own window system, Win32 (Qt's windows platform): the system's default sound for
// the bell. For the rest it needs nothing of the program: the taskbar takes the window's
// title and icon as Qt sets them, the frame is known as soon as the window is made, the
// window system never goes away under a running program, and the program tears down fully.
class TWin32 : public TWindowSystem {
public:
    void Ring() override;
};
