// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

// Checks the ranges and spread of Draw's results, and that two new generators give the same
// sequence.
TEST(TRandom, DrawsStayInRangeAndCoverIt) {
    for (std::uint32_t n : {1u, 2u, 3u, 4u, 7u, 1000u}) {
        TRandom random;
        std::array<int, 1000> seen{};
        for (int i = 0; i < 20000; ++i) {
            const std::uint32_t v = random.Draw(n);
            ASSERT_LT(v, n);
            ++seen[v];
        }
        // Only small ranges are tested for spread: for n = 7 each value needs more than 2857 * 9 /
        // 10 = 2571 hits.
        for (std::uint32_t v = 0; v < n && n <= 7; ++v) {
            EXPECT_GT(seen[v], 20000 / static_cast<int>(n) * 9 / 10) << "n=" << n << " v=" << v;
        }
    }
}

TEST(TRandom, EveryGeneratorStartsFromTheSameState) {
    TRandom a;
    TRandom b;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.Draw(4), b.Draw(4)) << "draw " << i;
    }
}
