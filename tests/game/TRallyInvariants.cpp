/*
 * Keeps its own record beside one TRally (the last paddle height, the speeds of the serve, the
 * returns counted) and holds the rally against it after an operation. Launch takes the speeds
 * afresh and zeroes the count, MovePaddle notes the height, and Tick compares the state before and
 * after one step; each then hands over to CheckRallyState, which starts with CheckFixedParts. The
 * record has to be brought up to date before that last call, or a correct rally would be reported
 * as broken. The first rule that fails ends the check.
 */
#include "TRallyInvariants.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The paddle is left out: CheckFixedParts holds it against FPaddle instead.
struct TSnapshot {
    std::int32_t Left, Top, DeltaX, DeltaY, Score;
    bool Running;
};

// Copies the values, since the boxes TRally hands out by reference would show the new state once
// the rally moves on.
TSnapshot Take(const TRally& rally) {
    return {rally.Balle().Left, rally.Balle().Top, rally.DeltaX(),
            rally.DeltaY(),     rally.Score(),     rally.Running()};
}

std::string Describe(const TRally& rally) {
    return " (ball " + std::to_string(rally.Balle().Left) + "," +
           std::to_string(rally.Balle().Top) + " step " + std::to_string(rally.DeltaX()) + "," +
           std::to_string(rally.DeltaY()) + " paddle " + std::to_string(rally.Raquette().Top) +
           " score " + std::to_string(rally.Score()) + (rally.Running() ? " running)" : " idle)");
}

// Needs v above the lowest 64-bit value; the differences of 32-bit heights and positions given to
// it are far from that.
std::int64_t Abs64(std::int64_t v) {
    return v < 0 ? -v : v;
}

} // namespace

std::string TRallyInvariants::CheckFixedParts() const {
    const TBox& ball = FRally.Balle();
    const TBox& paddle = FRally.Raquette();
    if (ball.Width != 20 || ball.Height != 20) {
        return "the ball's size changed" + Describe(FRally);
    }
    if (paddle.Left != 0 || paddle.Width != 5 || paddle.Height != 40) {
        return "the paddle's column or size changed" + Describe(FRally);
    }
    if (paddle.Top != FPaddle) {
        return "the paddle is not at the last height given, " + std::to_string(FPaddle) +
               Describe(FRally);
    }
    return {};
}

std::string TRallyInvariants::CheckRallyState() const {
    if (std::string broken = CheckFixedParts(); !broken.empty()) {
        return broken;
    }
    const TSnapshot s = Take(FRally);
    // FSpeedX doubles as the mark of "no serve yet": a serve that passes Launch's range check has
    // DeltaX of at least 3, so 0 cannot come from one. It also keeps the divisions below from
    // dividing by zero.
    if (FSpeedX == 0) {
        if (s.Left != 0 || s.Top != 168 || s.DeltaX != 0 || s.DeltaY != 0 || s.Score != 0 ||
            s.Running) {
            return "the rally left its start values before any serve" + Describe(FRally);
        }
        return {};
    }
    if (std::abs(s.DeltaX) != FSpeedX || std::abs(s.DeltaY) != FSpeedY) {
        return "the speeds changed within the rally from " + std::to_string(FSpeedX) + "," +
               std::to_string(FSpeedY) + Describe(FRally);
    }
    // The remainder is 0 for negative multiples too: at speed 7 a lost ball at -9 gives -14 % 7 =
    // 0. Turning only flips the sign of the step, so the grid holds for the whole rally.
    if ((std::int64_t{s.Left} - 5) % FSpeedX != 0) {
        return "Balle.Left is off 5 + k*|DeltaX|" + Describe(FRally);
    }
    if ((std::int64_t{s.Top} - 180) % FSpeedY != 0) {
        return "Balle.Top is off 180 + k*|DeltaY|" + Describe(FRally);
    }
    if (s.Left > 590 + FSpeedX || s.Top < -FSpeedY || s.Top > 380 + FSpeedY) {
        return "the ball is more than one step past a wall" + Describe(FRally);
    }
    // A turn belongs to the same step that passes the wall, so between steps a ball beyond a wall
    // already heads back.
    if ((s.Left > 590 && s.DeltaX > 0) || (s.Top < 0 && s.DeltaY < 0) ||
        (s.Top > 380 && s.DeltaY > 0)) {
        return "the ball is past a wall and still heading out" + Describe(FRally);
    }
    // The lowest first position past the line is one full step below -2, as at speed 7, where -2
    // is still in play and the next is -9.
    if (s.Left < -2 - FSpeedX) {
        return "the ball went on past the miss line" + Describe(FRally);
    }
    if (s.Running != (s.Left >= -2)) {
        return "Running disagrees with the ball's side of the miss line" + Describe(FRally);
    }
    // The count here is 64 bits wide and runs on, while Score stays at the 32-bit maximum once it
    // gets there.
    const std::int64_t expected =
        std::min<std::int64_t>(FReturnsThisRally, std::numeric_limits<std::int32_t>::max());
    if (s.Score != expected) {
        return "Score is not the " + std::to_string(expected) + " returns of the rally" +
               Describe(FRally);
    }
    return {};
}

std::string TRallyInvariants::Launch() {
    FRally.Launch();
    const TSnapshot s = Take(FRally);
    if (s.Left != 5 || s.Top != 180 || s.Score != 0 || !s.Running) {
        return "a serve did not start a rally at the serve point" + Describe(FRally);
    }
    if (s.DeltaY < 3 || s.DeltaY > 6 || s.DeltaX < s.DeltaY || s.DeltaX > s.DeltaY + 3) {
        return "serve speeds out of range" + Describe(FRally);
    }
    // Taken only after the range check, with both speeds positive: a serve heads right and down.
    // CheckRallyState measures the rest of the rally against these.
    FSpeedX = s.DeltaX;
    FSpeedY = s.DeltaY;
    FReturnsThisRally = 0;
    return CheckRallyState();
}

std::string TRallyInvariants::Tick() {
    if (!FRally.Running()) {
        return {};
    }
    const TSnapshot before = Take(FRally);
    const TStepResult result = FRally.Tick();
    const TSnapshot s = Take(FRally);

    // The ball moves by the speeds it had before the step; turns show only in the speeds after it.
    // The sums are 64-bit so that the check itself cannot overflow.
    if (std::int64_t{s.Left} != std::int64_t{before.Left} + before.DeltaX ||
        std::int64_t{s.Top} != std::int64_t{before.Top} + before.DeltaY) {
        return "the step did not move the ball by its speeds" + Describe(FRally);
    }
    // The return is judged where the ball stands across and where it stood in height.
    const bool inReach = Abs64(s.Left) < 10 &&
                         Abs64(std::int64_t{before.Top} + 10 - (std::int64_t{FPaddle} + 20)) < 20;
    if (result.Returned != inReach) {
        return std::string(result.Returned ? "a return out of the paddle's reach"
                                           : "no return although the ball was in reach") +
               Describe(FRally);
    }
    if (result.Returned) {
        ++FReturnsThisRally;
        ++FReturns;
    }
    if (result.Ended != (before.Running && !s.Running)) {
        return "Ended disagrees with Running" + Describe(FRally);
    }
    if (result.Ended && before.Left < -2) {
        return "the ball was lost later than at its first position below -2" + Describe(FRally);
    }
    // Left cannot be both above 590 and within 9 of 0, so at most one of the two turns happens in
    // a step.
    const int turnsX = (s.Left > 590 ? 1 : 0) + (result.Returned ? 1 : 0);
    if (s.DeltaX != (turnsX % 2 ? -before.DeltaX : before.DeltaX)) {
        return "DeltaX turned other than at the right wall or a return" + Describe(FRally);
    }
    const bool turnsY = s.Top < 0 || s.Top > 380;
    if (s.DeltaY != (turnsY ? -before.DeltaY : before.DeltaY)) {
        return "DeltaY turned other than at the top or bottom wall" + Describe(FRally);
    }
    return CheckRallyState();
}

std::string TRallyInvariants::MovePaddle(std::int32_t y) {
    const TSnapshot before = Take(FRally);
    FRally.MovePaddle(y);
    // Must come before CheckRallyState, whose first check compares Raquette.Top with FPaddle.
    FPaddle = y;
    const TSnapshot s = Take(FRally);
    if (s.Left != before.Left || s.Top != before.Top || s.DeltaX != before.DeltaX ||
        s.DeltaY != before.DeltaY || s.Score != before.Score || s.Running != before.Running) {
        return "moving the paddle changed more than the paddle" + Describe(FRally);
    }
    return CheckRallyState();
}
