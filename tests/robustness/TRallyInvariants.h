// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TRally.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// Drives one TRally and checks, after every operation, what must hold whatever the
// sequence of serves, steps and paddle moves: positions on the rally's grid, speeds
// kept within a rally, walls passed by at most one step, a lost ball at its first
// position past the miss line, the score counting the returns, and returns judged as
// one fixed, symmetric reach round the paddle. Each operation returns an empty string,
// or a description of the first broken rule.
class TRallyInvariants {
public:
    TRallyInvariants();

    std::string Launch();
    // Only steps while a rally is in play, as the window does.
    std::string Tick();
    std::string MovePaddle(std::int32_t y);

    const TRally& Rally() const { return FRally; }
    // How many returns have been seen in all, for judging how deep a run went.
    std::int64_t Returns() const { return FReturns; }

private:
    std::string CheckFixedParts() const;
    std::string CheckRallyState() const;
    std::string CheckReach(std::int64_t across, std::int64_t down, bool returned);

    // What the steps showed of the reach, for each place of the ball beside the paddle:
    // across, Balle.Left - Raquette.Left; down, Balle.Top (before the vertical move) -
    // Raquette.Top; from a ball's width left to a ball's width right, and from the ball
    // just above the paddle to the ball just below it.
    enum class TSeen : std::int8_t { Unseen, Missed, Returned };
    static constexpr std::int64_t AcrossSpan = TRally::BallStart.Width;
    static constexpr std::int64_t DownLow = -TRally::BallStart.Height;
    static constexpr std::int64_t DownHigh = TRally::PaddleStart.Height;
    static constexpr std::size_t Columns = 2 * AcrossSpan + 1;
    static constexpr std::size_t Rows = DownHigh - DownLow + 1;
    static bool Inside(std::int64_t across, std::int64_t down);
    TSeen& Seen(std::int64_t across, std::int64_t down);

    TRally FRally;
    std::int32_t FPaddle;
    std::int32_t FSpeedX = 0; // |DeltaX| and |DeltaY| of the current rally, 0 before any serve
    std::int32_t FSpeedY = 0;
    std::int64_t FReturnsThisRally = 0;
    std::int64_t FReturns = 0;
    std::array<TSeen, Columns * Rows> FSeen{};
};
