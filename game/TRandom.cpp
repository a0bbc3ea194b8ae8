// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TRandom.h"

std::uint32_t TRandom::Next() {
    FState = FState * Multiplier + Increment;
    return FState;
}

std::uint32_t TRandom::Draw(std::uint32_t n) {
    // Multiply-and-shift keeps the generator's strong high bits; the rare
    // rejection removes the bias that n not dividing 2^32 would leave.
    std::uint64_t m = std::uint64_t{Next()} * n;
    auto low = static_cast<std::uint32_t>(m);
    if (low < n) {
        const std::uint32_t threshold = (0u - n) % n;
        while (low < threshold) {
            m = std::uint64_t{Next()} * n;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}
