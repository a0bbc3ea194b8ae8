#pragma once

#include <cstdint>

// A 32-bit linear congruential generator with a fixed starting state, so that
// every run, on every compiler and machine, draws the same sequence.
class TRandom {
public:
    TRandom() = default;

    // A uniformly distributed integer in 0..n-1; n must be at least 1.
    std::uint32_t Draw(std::uint32_t n);

private:
    std::uint32_t Next();

    std::uint32_t FState = 0x5A6B7C8Du;
};
