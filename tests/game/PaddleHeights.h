// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TRally.h"

#include <cstdint>

// Paddle heights the tests of the rules and of the window put the paddle at.

// A height within the court, where the pointer can put the paddle, at which no ball is
// ever returned. A return needs the centres less than ReachY apart, so Balle.Top of at
// least OutOfReach - 9; but the ball moves on its grid from the serve point and turns at
// the bottom wall by BottomWall + 5 (385, at DeltaY 5) at the lowest. The harness's
// OUT_OF_REACH is the same height for the Python tests.
inline constexpr std::int32_t OutOfReach = 395;

// The height that puts the paddle's centre level with the centre of a ball at ballTop.
constexpr std::int32_t LevelWith(std::int32_t ballTop) {
    return ballTop + TRally::BallCentre - TRally::PaddleCentre;
}
