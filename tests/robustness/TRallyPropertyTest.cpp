// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "PaddleHeights.h"
#include "TRallyInvariants.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <limits>
#include <ostream>
#include <random>
#include <string>

// Random sequences of serves, steps and paddle moves, each checked step by step by
// TRallyInvariants. The run is fixed by a seed; ZABROLO_PROPERTY_SEED replaces it, so
// that the seed printed with a failure replays the failing sequence first.

namespace {

constexpr std::uint64_t DefaultSeed = 20240613;
constexpr int Sequences = 400;
constexpr int OperationsPerSequence = 5000;

std::uint64_t BaseSeed() {
    if (const char* text = std::getenv("ZABROLO_PROPERTY_SEED"); text && *text) {
        return std::strtoull(text, nullptr, 0);
    }
    return DefaultSeed;
}

// Where the paddle is sent. The ball is only returned from a narrow band of
// heights, so most strategies aim near it some of the time.
enum class THeights { Mixed, Int16, Extremes, FollowsTheBall };

struct TStrategy {
    const char* Name;
    THeights Heights;
    bool ExpectReturns; // the strategy reaches the paddle's reach often enough to count on it
};

void PrintTo(const TStrategy& strategy, std::ostream* out) {
    *out << strategy.Name;
}

class TRandomWalk {
public:
    TRandomWalk(std::uint64_t seed, THeights heights) : FEngine(seed), FHeights(heights) {}

    std::int64_t Uniform(std::int64_t low, std::int64_t high) {
        const auto span = static_cast<std::uint64_t>(high - low) + 1;
        return low + static_cast<std::int64_t>(FEngine() % span);
    }

    std::int32_t Height(const TRally& rally) {
        constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
        constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
        static constexpr std::int32_t extremes[] = {min,   min + 1,  min + 20, -32769,
                                                    32768, max - 20, max - 1,  max};
        // Level with the ball, give or take a little more than the reach.
        const auto nearTheBall = [&] {
            return static_cast<std::int32_t>(LevelWith(rally.Balle().Top) + Uniform(-22, 22));
        };
        const auto int16 = [&] { return static_cast<std::int32_t>(Uniform(-32768, 32767)); };
        const auto extreme = [&] { return extremes[Uniform(0, std::size(extremes) - 1)]; };
        switch (FHeights) {
        case THeights::Int16:
            return int16();
        case THeights::Extremes:
            return extreme();
        case THeights::FollowsTheBall:
            return Uniform(0, 9) == 0 ? static_cast<std::int32_t>(Uniform(-50, 450))
                                      : nearTheBall();
        case THeights::Mixed:
            break;
        }
        switch (Uniform(0, 3)) {
        case 0:
            return nearTheBall();
        case 1:
            return int16();
        case 2:
            return extreme();
        default:
            return static_cast<std::int32_t>(Uniform(-50, 450));
        }
    }

private:
    std::mt19937_64 FEngine;
    THeights FHeights;
};

struct TCoverage {
    std::int64_t Returns = 0;
    std::int64_t Losses = 0;
    std::int64_t ReturnedAndLost = 0;
    std::int64_t Shuttles = 0; // returns on two steps in a row
};

class TRallyProperty : public ::testing::TestWithParam<TStrategy> {};

TEST_P(TRallyProperty, InvariantsHoldAfterEveryOperation) {
    const TStrategy strategy = GetParam();
    const std::uint64_t base = BaseSeed();
    TCoverage coverage;
    for (int sequence = 0; sequence < Sequences; ++sequence) {
        const std::uint64_t seed = base + static_cast<std::uint64_t>(sequence);
        TRandomWalk walk(seed, strategy.Heights);
        TRallyInvariants checked;
        std::deque<std::string> recent; // the last operations, shown with a failure
        bool returnedLastStep = false;
        for (int op = 0; op < OperationsPerSequence; ++op) {
            const bool running = checked.Rally().Running();
            const std::int64_t roll = walk.Uniform(0, 99);
            std::string broken;
            if (running ? roll < 2 : roll < 30) {
                recent.push_back("Launch");
                broken = checked.Launch();
                returnedLastStep = false;
            } else if (running && roll < 88) {
                const std::int64_t returnsBefore = checked.Returns();
                recent.push_back("Tick");
                broken = checked.Tick();
                const bool returned = checked.Returns() > returnsBefore;
                coverage.Returns += returned ? 1 : 0;
                coverage.Shuttles += returned && returnedLastStep ? 1 : 0;
                if (!checked.Rally().Running()) {
                    ++coverage.Losses;
                    coverage.ReturnedAndLost += returned ? 1 : 0;
                }
                returnedLastStep = returned;
            } else {
                const std::int32_t y = walk.Height(checked.Rally());
                recent.push_back("MovePaddle(" + std::to_string(y) + ")");
                broken = checked.MovePaddle(y);
            }
            if (recent.size() > 12) {
                recent.pop_front();
            }
            if (!broken.empty()) {
                std::string trail;
                for (const std::string& step : recent) {
                    trail += "\n  " + step;
                }
                FAIL() << broken << "\nafter operation " << op << " of the sequence with seed "
                       << seed << " (replay: ZABROLO_PROPERTY_SEED=" << seed
                       << "); the last operations:" << trail;
            }
        }
    }
    // A walk that never reached the cases that matter would prove nothing.
    EXPECT_GT(coverage.Losses, 0);
    if (strategy.ExpectReturns) {
        EXPECT_GT(coverage.Returns, 0);
        EXPECT_GT(coverage.Shuttles, 0);
        EXPECT_GT(coverage.ReturnedAndLost, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Heights, TRallyProperty,
    ::testing::Values(TStrategy{"Mixed", THeights::Mixed, true},
                      TStrategy{"Int16", THeights::Int16, false},
                      TStrategy{"Extremes", THeights::Extremes, false},
                      TStrategy{"FollowsTheBall", THeights::FollowsTheBall, true}),
    [](const ::testing::TestParamInfo<TStrategy>& info) { return info.param.Name; });

} // namespace
