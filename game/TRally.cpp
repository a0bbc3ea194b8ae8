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

TRally::TRally() : FBalle{0, 168, 20, 20}, FRaquette{0, 336, 5, 40} {}

void TRally::Launch() {
    FScore = 0;
    FBalle.Left = 5;
    FBalle.Top = 180;
    FDeltaY = 3 + static_cast<std::int32_t>(FRandom.Draw(4));
    FDeltaX = static_cast<std::int32_t>(FRandom.Draw(4)) + FDeltaY;
    FRunning = true;
}

TStepResult TRally::Tick() {
    TStepResult result{false, false};

    FBalle.Left += FDeltaX;
    if (FBalle.Left > 590) {
        FDeltaX = -FDeltaX;
    }
    if (FBalle.Left < -2) {
        FRunning = false;
        result.Ended = true;
    }
    // The return is judged on the ball's height from before this step's
    // vertical move, whichever way the ball is going.
    if (Distance(FBalle.Left, FRaquette.Left) < 10 &&
        Distance(std::int64_t{FBalle.Top} + 10, std::int64_t{FRaquette.Top} + 20) < 20) {
        FDeltaX = -FDeltaX;
        // A shuttling ball scores on every step; the count stops at its ceiling.
        if (FScore < std::numeric_limits<std::int32_t>::max()) {
            ++FScore;
        }
        result.Returned = true;
    }
    FBalle.Top += FDeltaY;
    if (FBalle.Top < 0) {
        FDeltaY = -FDeltaY;
    }
    if (FBalle.Top > 380) {
        FDeltaY = -FDeltaY;
    }
    return result;
}

void TRally::MovePaddle(std::int32_t y) {
    FRaquette.Top = y;
}
