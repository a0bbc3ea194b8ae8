#pragma once

#include "TRally.h"

#include <cstdint>
#include <string>

// Drives one TRally and checks, after every operation, what must hold whatever the
// sequence of serves, steps and paddle moves: positions on the rally's grid, speeds
// kept within a rally, walls passed by at most one step, a lost ball at its first
// position past the miss line, the score counting the returns. Each operation
// returns an empty string, or a description of the first broken rule.
class TRallyInvariants {
public:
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

    TRally FRally;
    std::int32_t FPaddle = 336;
    std::int32_t FSpeedX = 0; // |DeltaX| and |DeltaY| of the current rally, 0 before any serve
    std::int32_t FSpeedY = 0;
    std::int64_t FReturnsThisRally = 0;
    std::int64_t FReturns = 0;
};
