// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TWin32.h"

#include <windows.h>

void TWin32::Ring() {
    // The default beep sound of the user's sound scheme, as Windows programs ring it.
    MessageBeep(MB_OK);
}
