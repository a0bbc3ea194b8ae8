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
