// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QRect>

// Where a window goes so that every part of it can be reached: at the place it was designed
// for wherever its whole frame fits the screen's available area, otherwise moved the least
// that brings it whole into that area, and to the area's top-left corner along a side where
// even that is too small.
class TPlacement {
public:
    // The frame's top-left corner for a frame designed at `frame` on `available`, both in the
    // screen's logical pixels, `scale` device pixels to each of them.
    static QPoint Reachable(const QRect& frame, const QRect& available, qreal scale = 1);
};
