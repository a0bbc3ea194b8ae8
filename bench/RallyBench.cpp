// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TRally.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// The paddle's height that puts its centre level with the ball's.
std::int32_t LevelWithTheBall(const TRally& rally) {
    return rally.Balle().Top + TRally::BallCentre - TRally::PaddleCentre;
}

// The paddle is put level with the ball only when the ball comes near it, as a
// player would, so that the rally never ends and the loop measures Tick() itself.
void KeepInPlay(TRally& rally) {
    if (rally.Balle().Left < 3 * TRally::ReachX) {
        rally.MovePaddle(LevelWithTheBall(rally));
    }
}

void BM_Tick(benchmark::State& state) {
    TRally rally;
    rally.Launch();
    for (auto _ : state) {
        KeepInPlay(rally);
        benchmark::DoNotOptimize(rally.Tick());
    }
    if (!rally.Running()) {
        state.SkipWithError("the rally ended");
    }
    state.counters["score"] = rally.Score();
}
BENCHMARK(BM_Tick);

// The same rally with the paddle following the ball on every step, as it does
// when the pointer tracks the ball closely.
void BM_TickFollowing(benchmark::State& state) {
    TRally rally;
    rally.Launch();
    for (auto _ : state) {
        rally.MovePaddle(LevelWithTheBall(rally));
        benchmark::DoNotOptimize(rally.Tick());
    }
    if (!rally.Running()) {
        state.SkipWithError("the rally ended");
    }
}
BENCHMARK(BM_TickFollowing);

void BM_Launch(benchmark::State& state) {
    TRally rally;
    for (auto _ : state) {
        rally.Launch();
        benchmark::DoNotOptimize(rally.Balle());
    }
}
BENCHMARK(BM_Launch);

} // namespace

BENCHMARK_MAIN();
