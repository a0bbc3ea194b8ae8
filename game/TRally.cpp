// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TRally.h"

#include <cstdlib>
#include <limits>

namespace {

// Distances are taken in 64 bits: the paddle may stand anywhere in the 32-bit
// range, and its centre must not overflow on the way.
std::int64_t Distance(std::int64_t a, std::int64_t b) {
    return std::llabs(a - b);
}

} // namespace

TRally::TRally() : FBalle{BallStart}, FRaquette{PaddleStart} {}

void TRally::Launch() {
    FScore = 0;
    FBalle.Left = ServeLeft;
    FBalle.Top = ServeTop;
    FDeltaY = SlowestSpeed + static_cast<std::int32_t>(FRandom.Draw(SpeedDraws));
    FDeltaX = static_cast<std::int32_t>(FRandom.Draw(SpeedDraws)) + FDeltaY;
    FRunning = true;
}

TStepResult TRally::Tick() {
    TStepResult result{false, false};

    FBalle.Left += FDeltaX;
    if (FBalle.Left > RightWall) {
        FDeltaX = -FDeltaX;
    }
    if (FBalle.Left < MissLine) {
        FRunning = false;
        result.Ended = true;
    }
    // The return is judged on the ball's height from before this step's
    // vertical move, whichever way the ball is going.
    if (Distance(FBalle.Left, FRaquette.Left) < ReachX &&
        Distance(std::int64_t{FBalle.Top} + BallCentre,
                 std::int64_t{FRaquette.Top} + PaddleCentre) < ReachY) {
        FDeltaX = -FDeltaX;
        // A shuttling ball scores on every step; the count stops at its ceiling.
        if (FScore < std::numeric_limits<std::int32_t>::max()) {
            ++FScore;
        }
        result.Returned = true;
    }
    FBalle.Top += FDeltaY;
    if (FBalle.Top < TopWall) {
        FDeltaY = -FDeltaY;
    }
    if (FBalle.Top > BottomWall) {
        FDeltaY = -FDeltaY;
    }
    return result;
}

void TRally::MovePaddle(std::int32_t y) {
    FRaquette.Top = y;
}
