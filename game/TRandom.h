// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>

// A 32-bit linear congruential generator with a fixed starting state, so that
// every run, on every compiler and machine, draws the same sequence.
class TRandom {
public:
    // State <- State * Multiplier + Increment, modulo 2^32, from Seed.
    static constexpr std::uint32_t Seed = 0x5A6B7C8Du;
    static constexpr std::uint32_t Multiplier = 1664525u;
    static constexpr std::uint32_t Increment = 1013904223u;

    TRandom() = default;

    // A uniformly distributed integer in 0..n-1; n must be at least 1.
    std::uint32_t Draw(std::uint32_t n);

private:
    std::uint32_t Next();

    std::uint32_t FState = Seed;
};
