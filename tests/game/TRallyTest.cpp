// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TRally.h"
#include "PaddleHeights.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Serves until the rally's horizontal speed is dx (and the vertical one dy, if given);
// returns the number of serves it took.
int ServeWith(TRally& rally, std::int32_t dx, std::int32_t dy = 0) {
    // The generator gives every TRally the same sequence, so the count found here is the same on
    // each run. A dy of 0 can stand for "any" because no serve has a DeltaY of 0. The rally is
    // left freshly served, with the paddle where it was.
    for (int serves = 1; serves <= 1000; ++serves) {
        rally.Launch();
        if (rally.DeltaX() == dx && (dy == 0 || rally.DeltaY() == dy)) {
            return serves;
        }
    }
    ADD_FAILURE() << "no serve with DeltaX " << dx << " and DeltaY " << dy << " in 1000 serves";
    return 0;
}

// Ticks until pred holds, at most limit steps; returns the result of the last step.
template <class Pred> TStepResult TickUntil(TRally& rally, Pred pred, int limit = 10000) {
    // Returned as it is when pred already holds, since pred is asked before each step and no step
    // is then taken.
    TStepResult last{false, false};
    for (int i = 0; i < limit && !pred(); ++i) {
        last = rally.Tick();
    }
    EXPECT_TRUE(pred()) << "condition not reached in " << limit << " steps";
    return last;
}

// Names for the cases of a table: Speed3, DeltaX4PaddleBelowMinus29, ...
std::string Signed(std::int32_t value) {
    // Test names may hold only letters, digits and underscores, so a minus sign has to be spelt
    // out.
    return value < 0 ? "Minus" + std::to_string(-value) : std::to_string(value);
}

bool SameBox(const TBox& a, const TBox& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Width == b.Width && a.Height == b.Height;
}

} // namespace

TEST(TRallyStart, HoldsTheStartValues) {
    const TRally rally;
    EXPECT_TRUE(SameBox(rally.Balle(), TRally::BallStart));
    EXPECT_TRUE(SameBox(rally.Raquette(), TRally::PaddleStart));
    EXPECT_EQ(rally.DeltaX(), 0);
    EXPECT_EQ(rally.DeltaY(), 0);
    EXPECT_EQ(rally.Score(), 0);
    EXPECT_FALSE(rally.Running());
}

TEST(TRallyServe, PutsTheBallAtTheServePointWithSpeedsInRange) {
    TRally rally;
    std::set<std::pair<int, int>> speeds;
    for (int i = 0; i < 400; ++i) {
        rally.Launch();
        EXPECT_EQ(rally.Balle().Left, TRally::ServeLeft);
        EXPECT_EQ(rally.Balle().Top, TRally::ServeTop);
        EXPECT_EQ(rally.Score(), 0);
        EXPECT_TRUE(rally.Running());
        EXPECT_GE(rally.DeltaY(), 3);
        EXPECT_LE(rally.DeltaY(), 6);
        EXPECT_GE(rally.DeltaX(), rally.DeltaY());
        EXPECT_LE(rally.DeltaX() - rally.DeltaY(), 3);
        // A set keeps each pair once, so its size at the end counts the different pairs seen. The
        // sequence is fixed, so 400 serves find the same pairs on every run.
        speeds.emplace(rally.DeltaX(), rally.DeltaY());
    }
    // Both draws cover 0..3, so all sixteen pairs of speeds turn up.
    EXPECT_EQ(speeds.size(), 16u);
}

TEST(TRallyServe, EveryRallyObjectServesTheSameSequence) {
    TRally first;
    TRally second;
    second.MovePaddle(-5); // nothing but the serve draws from the generator
    for (int i = 0; i < 200; ++i) {
        first.Launch();
        second.Launch();
        ASSERT_EQ(first.DeltaX(), second.DeltaX()) << "serve " << i;
        ASSERT_EQ(first.DeltaY(), second.DeltaY()) << "serve " << i;
        // Steps on one side only: if a tick drew from the generator, the two sequences would part
        // at the next serve.
        second.Tick();
    }
}

// Pins the values themselves, where the test above only compares two objects of one build. A
// change to the generator, its seed or the order of the two draws shows here.
TEST(TRallyServe, SequenceIsTheSameOnEveryBuild) {
    // The generator is ours, so these are the same with every compiler and library.
    const std::vector<std::pair<int, int>> expected = {
        {8, 6}, {7, 5}, {4, 4}, {9, 6}, {4, 4}, {4, 4}, {5, 5}, {5, 3},
    };
    TRally rally;
    for (const auto& [dx, dy] : expected) {
        rally.Launch();
        EXPECT_EQ(rally.DeltaX(), dx);
        EXPECT_EQ(rally.DeltaY(), dy);
    }
}

TEST(TRallyServe, LeavesThePaddleAlone) {
    TRally rally;
    // A height far outside the court, so a serve that clamped the paddle or put it back to its
    // start would be noticed.
    rally.MovePaddle(-1234);
    rally.Launch();
    EXPECT_EQ(rally.Raquette().Top, -1234);
    EXPECT_EQ(rally.Raquette().Left, TRally::PaddleStart.Left);
}

TEST(TRallyServe, ServeDuringPlayStartsAfresh) {
    TRally rally;
    rally.MovePaddle(LevelWith(TRally::ServeTop));
    // DeltaX 3 brings the ball from 5 to 8, within the 9 that a return allows; the serve count is
    // kept to line up the reference below.
    const int serves = ServeWith(rally, 3);
    rally.Tick(); // returned at once: the paddle is level with the ball
    ASSERT_EQ(rally.Score(), 1);
    ASSERT_NE(rally.Balle().Top, TRally::ServeTop);

    rally.Launch();
    TRally reference;
    // Runs serves + 1 times: the rally was served that often by ServeWith and once more during
    // play. Equal speeds then show that the return and the step between took no draw.
    for (int i = 0; i <= serves; ++i) {
        reference.Launch();
    }
    EXPECT_TRUE(rally.Running());
    EXPECT_EQ(rally.Score(), 0);
    EXPECT_EQ(rally.Balle().Left, TRally::ServeLeft);
    EXPECT_EQ(rally.Balle().Top, TRally::ServeTop);
    EXPECT_EQ(rally.DeltaX(), reference.DeltaX());
    EXPECT_EQ(rally.DeltaY(), reference.DeltaY());
    EXPECT_EQ(rally.Raquette().Top, LevelWith(TRally::ServeTop));
}

// Used for the walls and the miss line alike: TurningPoint is the first position past the line in
// question, which for the miss line is where the ball stops.
struct TWallCase {
    std::int32_t Speed;
    std::int32_t TurningPoint;
};

std::string WallCaseName(const ::testing::TestParamInfo<TWallCase>& info) {
    return "Speed" + std::to_string(info.param.Speed);
}

std::string SpeedName(const ::testing::TestParamInfo<std::int32_t>& info) {
    return "Speed" + std::to_string(info.param);
}

class TRallyRightWall : public ::testing::TestWithParam<TWallCase> {};

TEST_P(TRallyRightWall, TurnsJustPastTheWallAndComesBackByOneStep) {
    const auto [speed, turning] = GetParam();
    TRally rally;
    // Without this a slow serve could be returned on its first step, and DeltaX would turn
    // negative long before the wall.
    rally.MovePaddle(OutOfReach);
    ServeWith(rally, speed);
    TickUntil(rally, [&] { return rally.DeltaX() < 0; });
    EXPECT_EQ(rally.Balle().Left, turning);
    EXPECT_EQ(rally.DeltaX(), -speed);
    rally.Tick();
    EXPECT_EQ(rally.Balle().Left, turning - speed);
    EXPECT_EQ(rally.DeltaX(), -speed);
}

// Each turning point is the first 5 + k * speed above 590. Speed 4 passes 589 and turns at 593;
// speed 5 lands on 590 exactly, which is not yet past the wall, and turns at 595.
INSTANTIATE_TEST_SUITE_P(EverySpeed, TRallyRightWall,
                         ::testing::Values(TWallCase{3, 593}, TWallCase{4, 593}, TWallCase{5, 595},
                                           TWallCase{6, 593}, TWallCase{7, 593}, TWallCase{8, 597},
                                           TWallCase{9, 599}),
                         WallCaseName);

class TRallyBottomWall : public ::testing::TestWithParam<TWallCase> {};

TEST_P(TRallyBottomWall, TurnsJustPastTheWall) {
    const auto [speed, turning] = GetParam();
    TRally rally;
    rally.MovePaddle(OutOfReach);
    ServeWith(rally, speed, speed); // DeltaX equal to DeltaY keeps the ball off the right wall
    TickUntil(rally, [&] { return rally.DeltaY() < 0; });
    EXPECT_EQ(rally.Balle().Top, turning);
    rally.Tick();
    EXPECT_EQ(rally.Balle().Top, turning - speed);
}

// The first 180 + k * speed above 380: speed 3 goes from 378 to 381, while speeds 4 and 5 touch
// 380 without turning and go on to 384 and 385.
INSTANTIATE_TEST_SUITE_P(EverySpeed, TRallyBottomWall,
                         ::testing::Values(TWallCase{3, 381}, TWallCase{4, 384}, TWallCase{5, 385},
                                           TWallCase{6, 384}),
                         WallCaseName);

class TRallyTopWall : public ::testing::TestWithParam<std::int32_t> {};

TEST_P(TRallyTopWall, ReachesZeroThenTurnsOneStepAbove) {
    const std::int32_t speed = GetParam();
    TRally rally;
    rally.MovePaddle(OutOfReach);
    ServeWith(rally, speed, speed);
    TickUntil(rally, [&] { return rally.DeltaY() < 0; });
    // 180 is a multiple of 3, 4, 5 and 6, so at each of these speeds the ball lands on 0 exactly.
    // The wall is passed only below 0, so it still heads up there and turns one step later, at
    // -speed.
    TickUntil(rally, [&] { return rally.Balle().Top <= 0; });
    EXPECT_EQ(rally.Balle().Top, 0);
    EXPECT_LT(rally.DeltaY(), 0);
    rally.Tick();
    EXPECT_EQ(rally.Balle().Top, -speed);
    EXPECT_EQ(rally.DeltaY(), speed);
    rally.Tick();
    EXPECT_EQ(rally.Balle().Top, 0);
}

INSTANTIATE_TEST_SUITE_P(EverySpeed, TRallyTopWall, ::testing::Values(3, 4, 5, 6), SpeedName);

class TRallyMissLine : public ::testing::TestWithParam<TWallCase> {};

TEST_P(TRallyMissLine, LostBallStopsAtItsFirstPositionPastTheLine) {
    const auto [speed, stop] = GetParam();
    TRally rally;
    rally.MovePaddle(OutOfReach);
    ServeWith(rally, speed);
    TStepResult last{false, false};
    // The step limit keeps a ball that is never lost from hanging the test; the assertion after
    // the loop then fails.
    for (int i = 0; i < 10000 && rally.Running(); ++i) {
        last = rally.Tick();
        if (rally.Running()) {
            ASSERT_FALSE(last.Ended);
            // A ball on the line itself is still in play: speed 7 stands at -2 before it is lost
            // at -9.
            ASSERT_GE(rally.Balle().Left, TRally::MissLine);
        }
    }
    ASSERT_FALSE(rally.Running());
    EXPECT_TRUE(last.Ended);
    EXPECT_FALSE(last.Returned);
    EXPECT_EQ(rally.Balle().Left, stop);
    EXPECT_EQ(rally.Score(), 0);
}

// The way back uses the same grid as the way out, so each stop is the first 5 - k * speed below
// -2: speed 3 goes 5, 2, -1, -4, and speed 8 goes from 5 straight to -3.
INSTANTIATE_TEST_SUITE_P(EverySpeed, TRallyMissLine,
                         ::testing::Values(TWallCase{3, -4}, TWallCase{4, -3}, TWallCase{5, -5},
                                           TWallCase{6, -7}, TWallCase{7, -9}, TWallCase{8, -3},
                                           TWallCase{9, -4}),
                         WallCaseName);

struct TReachCase {
    std::int32_t Speed;       // DeltaX of the serve; the first step puts the ball at 5 + Speed
    std::int32_t PaddleBelow; // Raquette.Top - Balle.Top before the step
    bool Returned;
};

std::string ReachCaseName(const ::testing::TestParamInfo<TReachCase>& info) {
    return "DeltaX" + std::to_string(info.param.Speed) + "PaddleBelow" +
           Signed(info.param.PaddleBelow);
}

class TRallyReach : public ::testing::TestWithParam<TReachCase> {};

TEST_P(TRallyReach, FirstStepAfterTheServe) {
    const auto [speed, below, returned] = GetParam();
    TRally rally;
    ServeWith(rally, speed);
    // Placed against the serve height, since a return is judged by the ball's height before the
    // step, not after it.
    rally.MovePaddle(TRally::ServeTop + below);
    const std::int32_t dy = rally.DeltaY();
    const TStepResult result = rally.Tick();
    EXPECT_EQ(result.Returned, returned);
    EXPECT_FALSE(result.Ended);
    EXPECT_EQ(rally.Score(), returned ? 1 : 0);
    EXPECT_EQ(rally.DeltaX(), returned ? -speed : speed);
    EXPECT_EQ(rally.Balle().Left, TRally::ServeLeft + speed);
    EXPECT_EQ(rally.Balle().Top, TRally::ServeTop + dy); // the vertical move happens either way
}

// A return needs Balle.Left within -9..9 and Balle.Top - Raquette.Top within -9..29.
INSTANTIATE_TEST_SUITE_P(Edges, TRallyReach,
                         ::testing::Values(TReachCase{3, 0, true}, TReachCase{4, 0, true},
                                           TReachCase{5, 0, false}, TReachCase{3, -29, true},
                                           TReachCase{3, -30, false}, TReachCase{4, 9, true},
                                           TReachCase{4, 10, false}, TReachCase{4, -29, true},
                                           TReachCase{3, 9, true}, TReachCase{9, 0, false}),
                         ReachCaseName);

TEST(TRallyReach, BallLeftOfTheCourtIsReturnedAndLostInOneStep) {
    TRally rally;
    rally.MovePaddle(OutOfReach);
    ServeWith(rally, 7); // comes back through 12, 5, -2, then -9
    // Stops one step before the loss, at the last position that is still in play.
    TickUntil(rally, [&] { return rally.DeltaX() < 0 && rally.Balle().Left == -2; });
    ASSERT_TRUE(rally.Running());
    rally.MovePaddle(LevelWith(rally.Balle().Top));
    // This step lands on -9, which is both within 9 of the paddle's column and below the miss
    // line. The return counts and turns DeltaX, yet the rally ends all the same.
    const TStepResult result = rally.Tick();
    EXPECT_TRUE(result.Returned);
    EXPECT_TRUE(result.Ended);
    EXPECT_FALSE(rally.Running());
    EXPECT_EQ(rally.Balle().Left, -9);
    EXPECT_EQ(rally.DeltaX(), 7);
    EXPECT_EQ(rally.Score(), 1);
}

TEST(TRallyReach, ReturningBallIsReturnedWhereverItEntersTheReach) {
    TRally rally;
    rally.MovePaddle(OutOfReach);
    ServeWith(rally, 6);
    TickUntil(rally, [&] { return rally.DeltaX() < 0 && rally.Balle().Left < 15; });
    ASSERT_EQ(rally.Balle().Left, 11); // 593 - 97 * 6: the next step reaches 5
    // Level at the top edges, not the centres: the centres are 10 apart, which is still in reach.
    rally.MovePaddle(rally.Balle().Top);
    const TStepResult result = rally.Tick();
    EXPECT_TRUE(result.Returned);
    EXPECT_EQ(rally.Balle().Left, 5);
    EXPECT_EQ(rally.DeltaX(), 6);
    EXPECT_EQ(rally.Score(), 1);
    // The ball now heads right and leaves the reach at 11, so the one return has truly sent it
    // back.
    rally.Tick();
    EXPECT_EQ(rally.Balle().Left, 11);
}

struct TShuttleCase {
    std::int32_t DeltaX, DeltaY;
    int Returns; // steps returned in a row with the paddle level with the serve
};

std::string ShuttleCaseName(const ::testing::TestParamInfo<TShuttleCase>& info) {
    return "DeltaX" + std::to_string(info.param.DeltaX) + "DeltaY" +
           std::to_string(info.param.DeltaY);
}

class TRallyShuttle : public ::testing::TestWithParam<TShuttleCase> {};

// A returned ball turns towards the paddle's column again while still in reach, so the next step
// is a return as well. Only its sinking ends this: the paddle stays where it is.
TEST_P(TRallyShuttle, ScoresOnEveryStepWhileTheBallStaysInReach) {
    const auto [dx, dy, returns] = GetParam();
    TRally rally;
    rally.MovePaddle(LevelWith(TRally::ServeTop));
    ServeWith(rally, dx, dy);
    for (int step = 1; step <= returns; ++step) {
        const TStepResult result = rally.Tick();
        ASSERT_TRUE(result.Returned) << "step " << step;
        ASSERT_EQ(rally.Score(), step);
        // Back and forth between the serve point and one step right of it.
        ASSERT_EQ(rally.Balle().Left, TRally::ServeLeft + (step % 2 ? dx : 0)) << "step " << step;
    }
    // The count of returns is odd in each case, so this step brings the ball from the right back
    // to 5: in reach across, too low in height, and not yet lost.
    const TStepResult sunk = rally.Tick();
    EXPECT_FALSE(sunk.Returned);
    EXPECT_FALSE(sunk.Ended);
    EXPECT_EQ(rally.Score(), returns);
}

// A return needs Balle.Top from 161 to 199 with the paddle at 170: the ball sinks from the
// serve's 180 by DeltaY a step until it stands below 199.
INSTANTIATE_TEST_SUITE_P(SlowBalls, TRallyShuttle,
                         ::testing::Values(TShuttleCase{3, 3, 7}, TShuttleCase{4, 3, 7},
                                           TShuttleCase{4, 4, 5}),
                         ShuttleCaseName);

TEST(TRallyShuttle, FastBallsCannotShuttle) {
    // The first step puts these balls at 13 and 14, beyond the 9 that a return allows, however
    // well the paddle is placed.
    for (std::int32_t speed : {8, 9}) {
        TRally rally;
        ServeWith(rally, speed);
        rally.MovePaddle(LevelWith(TRally::ServeTop));
        EXPECT_FALSE(rally.Tick().Returned) << speed;
        EXPECT_EQ(rally.Balle().Left, TRally::ServeLeft + speed);
    }
}

TEST(TRallyPaddle, TakesAnyHeightUnchanged) {
    TRally rally;
    // The paddle's centre lies 20 below its top, so the maximum less 20 is the last height whose
    // centre still fits in 32 bits.
    for (std::int32_t y : {std::numeric_limits<std::int32_t>::min(), -32768, -1, 0, 400, 32767,
                           std::numeric_limits<std::int32_t>::max() - 20,
                           std::numeric_limits<std::int32_t>::max()}) {
        rally.MovePaddle(y);
        EXPECT_EQ(rally.Raquette().Top, y);
        EXPECT_EQ(rally.Raquette().Left, 0);
        EXPECT_EQ(rally.Raquette().Height, 40);
    }
}

TEST(TRallyPaddle, ReturnTestUsesTheHeightAsGiven) {
    struct TCase {
        std::int32_t Paddle;
        bool Returned;
    };
    // At the two extreme heights the paddle's centre, or its distance from the ball's, does not
    // fit in 32 bits, so the test for a return has to be worked out in a wider type. 151 and 189
    // are the outermost heights that return a ball at 180, with the centres 19 apart.
    const TCase cases[] = {
        {std::numeric_limits<std::int32_t>::min(), false},
        {std::numeric_limits<std::int32_t>::max(), false},
        {-1000000, false},
        {1000000, false},
        {151, true},
        {189, true},
    };
    for (const auto& [paddle, returned] : cases) {
        TRally rally;
        ServeWith(rally, 3);
        rally.MovePaddle(paddle);
        EXPECT_EQ(rally.Tick().Returned, returned) << paddle;
        EXPECT_EQ(rally.Raquette().Top, paddle);
    }
}

TEST(TRallyPaddle, MovesWhileIdle) {
    TRally rally;
    rally.MovePaddle(12);
    EXPECT_EQ(rally.Raquette().Top, 12);
    EXPECT_FALSE(rally.Running());
    EXPECT_EQ(rally.Balle().Left, 0);
}

TEST(TRallyScore, StopsAtItsCeilingWhileReturnsGoOn) {
    TRally rally;
    ServeWith(rally, 3);
    // The paddle follows the ball, so every step is a return.
    constexpr std::int64_t ceiling = std::numeric_limits<std::int32_t>::max();
    // Over two billion steps, the ball going between 5 and 8 while it rises and falls between the
    // walls. The paddle must be set anew before each step, as the ball's height changes with every
    // one.
    for (std::int64_t i = 0; i < ceiling; ++i) {
        rally.MovePaddle(LevelWith(rally.Balle().Top));
        rally.Tick();
    }
    // Equal to the number of steps taken, so not one of them failed to score.
    ASSERT_EQ(rally.Score(), ceiling);
    // Further returns still turn the ball and are reported as such; only the number stands still,
    // where one more would overflow it.
    for (int i = 0; i < 10; ++i) {
        rally.MovePaddle(LevelWith(rally.Balle().Top));
        const TStepResult result = rally.Tick();
        EXPECT_TRUE(result.Returned);
        EXPECT_FALSE(result.Ended);
        EXPECT_EQ(rally.Score(), ceiling);
    }
    rally.Launch();
    EXPECT_EQ(rally.Score(), 0);
}
