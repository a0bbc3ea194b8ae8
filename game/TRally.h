// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TRandom.h"

#include <cstdint>

struct TBox {
    std::int32_t Left, Top, Width, Height;
};

// What one Tick() did.
struct TStepResult {
    bool Returned; // the paddle returned the ball and Score rose
    bool Ended;    // the ball went past the miss line and the rally is over
};

// One rally of the ball in the walled court, kept in play by the paddle on
// the court's left edge. Knows nothing of windows: the window calls it and
// mirrors its state.
class TRally {
public:
    // The rules' fixed numbers, in the court's pixels. Every test against them is a
    // strict comparison.
    static constexpr std::int32_t RightWall = 590;  // Balle.Left > RightWall turns the ball
    static constexpr std::int32_t MissLine = -2;    // Balle.Left < MissLine ends the rally
    static constexpr std::int32_t TopWall = 0;      // Balle.Top < TopWall turns the ball
    static constexpr std::int32_t BottomWall = 380; // Balle.Top > BottomWall turns the ball
    static constexpr std::int32_t ServeLeft = 5;    // where every serve puts the ball
    static constexpr std::int32_t ServeTop = 180;
    // The ball and the paddle before the first serve; the paddle keeps its column.
    static constexpr TBox BallStart{0, 168, 20, 20};
    static constexpr TBox PaddleStart{0, 336, 5, 40};
    // A return needs |Balle.Left - Raquette.Left| < ReachX and the two centres,
    // Balle.Top + BallCentre and Raquette.Top + PaddleCentre, less than ReachY apart.
    static constexpr std::int32_t ReachX = 10;
    static constexpr std::int32_t ReachY = 20;
    static constexpr std::int32_t BallCentre = 10;
    static constexpr std::int32_t PaddleCentre = 20;
    // A serve draws DeltaY = SlowestSpeed + a draw in 0..SpeedDraws-1, then DeltaX =
    // DeltaY + a second such draw.
    static constexpr std::int32_t SlowestSpeed = 3;
    static constexpr std::uint32_t SpeedDraws = 4;

    TRally();

    // Serves a new rally from the serve point with fresh speeds. The caller
    // shows the score and the ball and makes sure that ticks are delivered.
    void Launch();

    // One step of play. Only called while Running() is true.
    TStepResult Tick();

    // The paddle's top follows the pointer, whatever its height.
    void MovePaddle(std::int32_t y);

    const TBox& Balle() const { return FBalle; }
    const TBox& Raquette() const { return FRaquette; }
    std::int32_t DeltaX() const { return FDeltaX; }
    std::int32_t DeltaY() const { return FDeltaY; }
    std::int32_t Score() const { return FScore; }
    bool Running() const { return FRunning; }

private:
    TBox FBalle;
    TBox FRaquette;
    std::int32_t FDeltaX = 0;
    std::int32_t FDeltaY = 0;
    std::int32_t FScore = 0;
    bool FRunning = false;
    TRandom FRandom;
};
