// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TPlacement.h"

#include <algorithm>
#include <cmath>

namespace {

bool Whole(qreal scale) {
    return scale == std::floor(scale);
}

// Along one side: where a window of `length` starting at `place` goes in the area from
// `start` of `extent`, all logical. Qt turns a logical place or size into device pixels by
// rounding, and reports a screen's logical size rounded from its device pixels: at a
// fractional scale the area may claim up to half a logical pixel the screen does not have,
// and the window may take half a device pixel more than its logical size says. The fit is
// judged in device pixels, with the shortest screen that the reported size allows.
int Along(int place, int length, int start, int extent, qreal scale) {
    const qreal end =
        Whole(scale) ? (start + extent) * scale : std::ceil((start + extent - 0.5) * scale);
    const auto overflows = [&](int at) {
        return std::round(at * scale) + std::round(length * scale) > end;
    };
    int at = std::max(place, start);
    if (overflows(at)) {
        at = std::max(start, start + extent - length);
        while (at > start && overflows(at)) {
            --at;
        }
    }
    return at;
}

} // namespace

QPoint TPlacement::Reachable(const QRect& frame, const QRect& available, qreal scale) {
    return {Along(frame.x(), frame.width(), available.x(), available.width(), scale),
            Along(frame.y(), frame.height(), available.y(), available.height(), scale)};
}
