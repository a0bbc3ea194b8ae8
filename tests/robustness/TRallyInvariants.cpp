// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TRallyInvariants.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Runs a rally one operation at a time and compares its state before and after with rules worked
// out independently. Launch, Tick and MovePaddle first check what their own operation may change,
// then end in CheckRallyState, which checks what holds between operations. The speeds, paddle
// height and return count kept here are the reference for those checks, so each operation updates
// them before that call. Tick also feeds CheckReach, whose table of judged places outlives single
// rallies and lets a later step contradict an earlier one.
struct TSnapshot {
    std::int32_t Left, Top, DeltaX, DeltaY, Score;
    bool Running;
};

// Copies the values out, so a snapshot taken before an operation keeps the old state while the
// rally changes.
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

// Works in 64 bits because distances to a paddle at the ends of the 32-bit range don't fit in 32.
std::int64_t Abs64(std::int64_t v) {
    return v < 0 ? -v : v;
}

std::string Place(std::int64_t across, std::int64_t down) {
    return " at " + std::to_string(across) + " across, " + std::to_string(down) + " down";
}

} // namespace

// The expected height starts at the paddle's own start, so the checks hold before the first
// MovePaddle.
TRallyInvariants::TRallyInvariants() : FPaddle(TRally::PaddleStart.Top) {}

// Guards Seen, which indexes the table without a bounds check. Both ends of each span are
// included.
bool TRallyInvariants::Inside(std::int64_t across, std::int64_t down) {
    return across >= -AcrossSpan && across <= AcrossSpan && down >= DownLow && down <= DownHigh;
}

// One run of Rows entries per column, shifted so that the lowest place, (-AcrossSpan, DownLow), is
// entry 0 and (AcrossSpan, DownHigh) is the last, Columns * Rows - 1.
TRallyInvariants::TSeen& TRallyInvariants::Seen(std::int64_t across, std::int64_t down) {
    return FSeen[static_cast<std::size_t>((across + AcrossSpan) * std::int64_t{Rows} +
                                          (down - DownLow))];
}

// Judges one step in two stages: first against the boxes alone, wherever the ball is, then against
// what earlier steps showed at this and related places.
std::string TRallyInvariants::CheckReach(std::int64_t across, std::int64_t down, bool returned) {
    const TBox& ball = FRally.Balle();
    const TBox& paddle = FRally.Raquette();
    // A lambda, so the text is built only when a rule breaks and not on each step.
    const auto where = [&] { return Place(across, down) + Describe(FRally); };
    // From the boxes alone: a returned ball stands beside the paddle, overlapping its
    // rows, its left edge less than its width from the paddle's column.
    if (returned &&
        (Abs64(across) >= ball.Width || down <= -ball.Height || down >= paddle.Height)) {
        return "a return of a ball that is not beside the paddle" + where();
    }
    // A ball squarely on the paddle, in its column and with the centres level, is returned.
    const std::int64_t level = TRally::PaddleCentre - TRally::BallCentre;
    if (!returned && down == level && across >= 0 && across < paddle.Width) {
        return "no return of a ball level with the paddle and in its column" + where();
    }
    // Only misses get here from outside the table: a return that passed the box check lies within
    // it.
    if (!Inside(across, down)) {
        return {};
    }
    const TSeen now = returned ? TSeen::Returned : TSeen::Missed;
    TSeen& seen = Seen(across, down);
    // This place was compared with the others when first recorded, and each later record makes its
    // own comparisons, so nothing new can be learned.
    if (seen == now) {
        return {};
    }
    if (seen != TSeen::Unseen) {
        return "the same place judged both ways: the return depends on more than the ball's "
               "place beside the paddle" +
               where();
    }
    // Recorded before the comparisons, because the gap scans below must see this place too.
    seen = now;
    // The reach is one band round the paddle, the same either side of its column and
    // above and below the level of the centres.
    const auto differs = [&](std::int64_t a, std::int64_t d) {
        // An unseen place proves nothing either way, and a mirror image can fall outside the
        // table, so both are passed over.
        return Inside(a, d) && Seen(a, d) != TSeen::Unseen && Seen(a, d) != now;
    };
    if (differs(-across, down)) {
        return "the reach differs left and right of the paddle's column" + where();
    }
    // Reflects down about level: with level 10, a ball at 7 is compared with one at 13.
    if (differs(across, 2 * level - down)) {
        return "the reach differs above and below the level of the centres" + where();
    }
    // Finds the outermost returns on a line, then looks for a miss between them. Returns at 2 and
    // 6 with a miss at 4 make a gap; with 4 still unseen they don't.
    const auto gap = [&](auto place, std::int64_t low, std::int64_t high) {
        // The bounds start crossed, so a line without returns skips the second loop.
        std::int64_t first = high + 1;
        std::int64_t last = low - 1;
        for (std::int64_t i = low; i <= high; ++i) {
            if (place(i) == TSeen::Returned) {
                first = std::min(first, i);
                last = std::max(last, i);
            }
        }
        for (std::int64_t i = first; i <= last; ++i) {
            if (place(i) == TSeen::Missed) {
                return true;
            }
        }
        return false;
    };
    if (gap([&](std::int64_t a) { return Seen(a, down); }, -AcrossSpan, AcrossSpan)) {
        return "a miss between two returns across the reach" + where();
    }
    if (gap([&](std::int64_t d) { return Seen(across, d); }, DownLow, DownHigh)) {
        return "a miss between two returns down the reach" + where();
    }
    return {};
}

std::string TRallyInvariants::CheckFixedParts() const {
    const TBox& ball = FRally.Balle();
    const TBox& paddle = FRally.Raquette();
    if (ball.Width != TRally::BallStart.Width || ball.Height != TRally::BallStart.Height) {
        return "the ball's size changed" + Describe(FRally);
    }
    if (paddle.Left != TRally::PaddleStart.Left || paddle.Width != TRally::PaddleStart.Width ||
        paddle.Height != TRally::PaddleStart.Height) {
        return "the paddle's column or size changed" + Describe(FRally);
    }
    // The height must be taken exactly as given, even far off the field; no clamping is accepted.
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
    // Zero marks that no serve has been accepted, since Launch refuses speeds below 3. Leaving
    // here also keeps the remainders below from dividing by zero.
    if (FSpeedX == 0) {
        if (s.Left != TRally::BallStart.Left || s.Top != TRally::BallStart.Top || s.DeltaX != 0 ||
            s.DeltaY != 0 || s.Score != 0 || s.Running) {
            return "the rally left its start values before any serve" + Describe(FRally);
        }
        return {};
    }
    // Bounces flip the signs, so only the sizes are compared.
    if (std::abs(s.DeltaX) != FSpeedX || std::abs(s.DeltaY) != FSpeedY) {
        return "the speeds changed within the rally from " + std::to_string(FSpeedX) + "," +
               std::to_string(FSpeedY) + Describe(FRally);
    }
    // Holds on both sides of the serve point: at speed 5, offsets of 10 and -10 both leave
    // remainder 0.
    if ((std::int64_t{s.Left} - TRally::ServeLeft) % FSpeedX != 0) {
        return "Balle.Left is off the serve's Left + k*|DeltaX|" + Describe(FRally);
    }
    if ((std::int64_t{s.Top} - TRally::ServeTop) % FSpeedY != 0) {
        return "Balle.Top is off the serve's Top + k*|DeltaY|" + Describe(FRally);
    }
    if (s.Left > TRally::RightWall + FSpeedX || s.Top < TRally::TopWall - FSpeedY ||
        s.Top > TRally::BottomWall + FSpeedY) {
        return "the ball is more than one step past a wall" + Describe(FRally);
    }
    // Together with the one-step limit above: a ball beyond a wall must already have turned, so
    // its next step leads back.
    if ((s.Left > TRally::RightWall && s.DeltaX > 0) || (s.Top < TRally::TopWall && s.DeltaY < 0) ||
        (s.Top > TRally::BottomWall && s.DeltaY > 0)) {
        return "the ball is past a wall and still heading out" + Describe(FRally);
    }
    // The last position in play is at or right of the miss line, so one step can't take the ball
    // further than FSpeedX beyond it.
    if (s.Left < TRally::MissLine - FSpeedX) {
        return "the ball went on past the miss line" + Describe(FRally);
    }
    if (s.Running != (s.Left >= TRally::MissLine)) {
        return "Running disagrees with the ball's side of the miss line" + Describe(FRally);
    }
    // The count here is 64-bit and keeps growing, while Score is expected to stop at the 32-bit
    // maximum.
    const std::int64_t expected =
        std::min<std::int64_t>(FReturnsThisRally, std::numeric_limits<std::int32_t>::max());
    if (s.Score != expected) {
        return "Score is not the " + std::to_string(expected) + " returns of the rally" +
               Describe(FRally);
    }
    return {};
}

// May be called in mid-rally as well: the serve must then reset position, score and speeds.
std::string TRallyInvariants::Launch() {
    FRally.Launch();
    const TSnapshot s = Take(FRally);
    if (s.Left != TRally::ServeLeft || s.Top != TRally::ServeTop || s.Score != 0 || !s.Running) {
        return "a serve did not start a rally at the serve point" + Describe(FRally);
    }
    // DeltaX depends on DeltaY: with DeltaY 4 it may be 4 to 7. Both are positive, so a serve
    // heads right and down.
    if (s.DeltaY < 3 || s.DeltaY > 6 || s.DeltaX < s.DeltaY || s.DeltaX > s.DeltaY + 3) {
        return "serve speeds out of range" + Describe(FRally);
    }
    // Set before CheckRallyState, which would otherwise measure the new rally by the old speeds
    // and returns. FReturns is left alone, as it counts over all rallies.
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

    // The move uses the speeds from before the step; a turn made in this step shows only in the
    // next move.
    if (std::int64_t{s.Left} != std::int64_t{before.Left} + before.DeltaX ||
        std::int64_t{s.Top} != std::int64_t{before.Top} + before.DeltaY) {
        return "the step did not move the ball by its speeds" + Describe(FRally);
    }
    // The return is judged where the ball stands across and where it stood in height.
    if (std::string broken =
            CheckReach(std::int64_t{s.Left} - FRally.Raquette().Left,
                       std::int64_t{before.Top} - std::int64_t{FPaddle}, result.Returned);
        !broken.empty()) {
        return broken;
    }
    // Counted before CheckRallyState compares Score with the returns.
    if (result.Returned) {
        ++FReturnsThisRally;
        ++FReturns;
    }
    if (result.Ended != (before.Running && !s.Running)) {
        return "Ended disagrees with Running" + Describe(FRally);
    }
    // With the ball already past the line before this step, the rally should have ended earlier.
    if (result.Ended && before.Left < TRally::MissLine) {
        return "the ball was lost later than at its first position past the miss line" +
               Describe(FRally);
    }
    // A right-wall turn and a return in the same step cancel out: two turns leave DeltaX as it
    // was.
    const int turnsX = (s.Left > TRally::RightWall ? 1 : 0) + (result.Returned ? 1 : 0);
    if (s.DeltaX != (turnsX % 2 ? -before.DeltaX : before.DeltaX)) {
        return "DeltaX turned other than at the right wall or a return" + Describe(FRally);
    }
    const bool turnsY = s.Top < TRally::TopWall || s.Top > TRally::BottomWall;
    if (s.DeltaY != (turnsY ? -before.DeltaY : before.DeltaY)) {
        return "DeltaY turned other than at the top or bottom wall" + Describe(FRally);
    }
    return CheckRallyState();
}

// Valid whether or not a rally is running, and with any 32-bit height. FPaddle takes y before the
// final check, which compares the paddle with it.
std::string TRallyInvariants::MovePaddle(std::int32_t y) {
    const TSnapshot before = Take(FRally);
    FRally.MovePaddle(y);
    FPaddle = y;
    const TSnapshot s = Take(FRally);
    if (s.Left != before.Left || s.Top != before.Top || s.DeltaX != before.DeltaX ||
        s.DeltaY != before.DeltaY || s.Score != before.Score || s.Running != before.Running) {
        return "moving the paddle changed more than the paddle" + Describe(FRally);
    }
    return CheckRallyState();
}
