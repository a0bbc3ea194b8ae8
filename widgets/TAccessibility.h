// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

// How assistive technology sees our controls, kept apart from the controls themselves as Qt
// keeps its own: the number box reads out its number and tells that it is read-only, and a
// form passes for a window of the desktop rather than a filler.
class TAccessibility {
public:
    // Makes our controls answer with their accessible interfaces. Called once the
    // QApplication stands (TApplication does); calling it again changes nothing.
    static void Install();
};
