// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

// Plays a script of operations on one TRally and prints the whole state after each, so
// that the Python model of the rules can be compared with the real thing step by step.
//
// Input, one operation a line: "serve", "tick" or "paddle Y" (Y a signed 32-bit height).
// Output, one line an operation:
//   OP Left Top DeltaX DeltaY Raquette.Top Score Running [Returned Ended]
// with the last two only after a tick. A tick while no rally is in play, or a line that
// is not an operation, ends the program with status 2.

#include "TRally.h"

#include <cstdint>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>

namespace {

void PrintState(const char* op, const TRally& rally) {
    std::cout << op << ' ' << rally.Balle().Left << ' ' << rally.Balle().Top << ' '
              << rally.DeltaX() << ' ' << rally.DeltaY() << ' ' << rally.Raquette().Top << ' '
              << rally.Score() << ' ' << (rally.Running() ? 1 : 0);
}

int Refuse(int line, const std::string& text, const char* why) {
    std::cerr << "rally_trace: line " << line << ": " << why << ": " << text << '\n';
    return 2;
}

} // namespace

int main() {
    TRally rally;
    std::string text;
    for (int line = 1; std::getline(std::cin, text); ++line) {
        std::istringstream words(text);
        std::string op;
        words >> op;
        if (op == "serve") {
            rally.Launch();
            PrintState("serve", rally);
        } else if (op == "tick") {
            if (!rally.Running()) {
                return Refuse(line, text, "a tick with no rally in play");
            }
            const TStepResult result = rally.Tick();
            PrintState("tick", rally);
            std::cout << ' ' << (result.Returned ? 1 : 0) << ' ' << (result.Ended ? 1 : 0);
        } else if (op == "paddle") {
            std::int64_t y = 0;
            if (!(words >> y) || y < std::numeric_limits<std::int32_t>::min() ||
                y > std::numeric_limits<std::int32_t>::max()) {
                return Refuse(line, text, "not a 32-bit height");
            }
            rally.MovePaddle(static_cast<std::int32_t>(y));
            PrintState("paddle", rally);
        } else {
            return Refuse(line, text, "not an operation");
        }
        std::cout << '\n';
    }
    return 0;
}
