// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "PaddleHeights.h"
#include "TRallyInvariants.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Reads the input as a script of serves, steps and paddle moves and runs it under
// TRallyInvariants; a broken rule aborts, which the fuzzer keeps as a crash.

namespace {

class TScript {
public:
    TScript(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

    bool AtEnd() const { return FPos >= FSize; }

    std::uint8_t Byte() { return AtEnd() ? 0 : FData[FPos++]; }

    template <class T> T Read() {
        T value{};
        std::uint8_t bytes[sizeof(T)] = {};
        for (std::uint8_t& b : bytes) {
            b = Byte();
        }
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

private:
    const std::uint8_t* FData;
    std::size_t FSize;
    std::size_t FPos = 0;
};

void Check(const std::string& broken) {
    if (!broken.empty()) {
        std::fprintf(stderr, "broken rule: %s\n", broken.c_str());
        std::abort();
    }
}

// Around the ball's height, where returns happen.
std::int32_t NearTheBall(const TRally& rally, std::uint8_t offset) {
    return LevelWith(rally.Balle().Top) + (static_cast<int>(offset) - 128) / 4;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TScript script(data, size);
    TRallyInvariants checked;
    while (!script.AtEnd()) {
        switch (script.Byte() % 6) {
        case 0:
            Check(checked.Launch());
            break;
        case 1:
            for (int n = script.Byte() + 1; n > 0; --n) {
                Check(checked.Tick());
            }
            break;
        case 2:
            Check(checked.MovePaddle(script.Read<std::int16_t>()));
            break;
        case 3:
            Check(checked.MovePaddle(script.Read<std::int32_t>()));
            break;
        case 4:
            Check(checked.MovePaddle(NearTheBall(checked.Rally(), script.Byte())));
            break;
        case 5: {
            // The paddle follows the ball for a while, as a player would.
            const std::uint8_t offset = script.Byte();
            for (int n = (script.Byte() + 1) * 8; n > 0 && checked.Rally().Running(); --n) {
                Check(checked.MovePaddle(NearTheBall(checked.Rally(), offset)));
                Check(checked.Tick());
            }
            break;
        }
        }
    }
    return 0;
}
