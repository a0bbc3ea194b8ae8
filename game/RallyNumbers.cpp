// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

// Writes the rules' fixed numbers as a Python module (OUTPUT.py) or a C header (OUTPUT.h),
// so that the Python model of the rules, the tests' harness and the plain X client of the
// benchmarks take them from here rather than typing them again.
//
// usage: rally_numbers OUTPUT.py|OUTPUT.h

#include "TRally.h"
#include "TRandom.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <string_view>

namespace {

// Writes a Python tuple in the order left, top, width, height, so BallStart becomes BALL_START =
// (0, 168, 20, 20). Python code that unpacks it by position depends on that order.
void Box(std::ostream& out, const char* name, const TBox& box) {
    out << name << " = (" << box.Left << ", " << box.Top << ", " << box.Width << ", " << box.Height
        << ")\n";
}

// The parentheses keep a negative value one operand wherever the macro is expanded: MissLine gives
// #define RALLY_MISS_LINE (-2).
void Define(std::ostream& out, std::string_view name, std::int64_t value) {
    out << "#define RALLY_" << name << " (" << value << ")\n";
}

// A box becomes four macros, one per field, since Define writes a single integer: PADDLE_START
// yields RALLY_PADDLE_START_TOP (336), RALLY_PADDLE_START_HEIGHT (40) and so on.
void DefineBox(std::ostream& out, std::string_view name, const TBox& box) {
    const std::string prefix(name);
    Define(out, prefix + "_LEFT", box.Left);
    Define(out, prefix + "_TOP", box.Top);
    Define(out, prefix + "_WIDTH", box.Width);
    Define(out, prefix + "_HEIGHT", box.Height);
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view path = argc == 2 ? argv[1] : "";
    const bool header = path.ends_with(".h");
    // Returning before the stream is opened means that a wrong suffix neither creates nor
    // truncates a file.
    if (!header && !path.ends_with(".py")) {
        std::cerr << "usage: rally_numbers OUTPUT.py|OUTPUT.h\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    if (header) {
        out << "/* The rules' fixed numbers, as game/TRally.h and game/TRandom.h name them.\n"
               "   Written by the build (rally_numbers): edit those headers, not this file. */\n"
               "#pragma once\n";
    } else {
        out << "\"\"\"The rules' fixed numbers, as game/TRally.h and game/TRandom.h name them.\n"
               "Written by the build (rally_numbers): edit those headers, not this file.\"\"\"\n\n";
    }
    // The 64-bit Value holds both the signed and the unsigned 32-bit constants without narrowing.
    // One table feeds both formats, so a number added here reaches the header and the module
    // alike, in this order.
    const struct {
        const char* Name;
        std::int64_t Value;
    } numbers[] = {
        {"RIGHT_WALL", TRally::RightWall},
        {"MISS_LINE", TRally::MissLine},
        {"TOP_WALL", TRally::TopWall},
        {"BOTTOM_WALL", TRally::BottomWall},
        {"SERVE_LEFT", TRally::ServeLeft},
        {"SERVE_TOP", TRally::ServeTop},
        {"REACH_X", TRally::ReachX},
        {"REACH_Y", TRally::ReachY},
        {"BALL_CENTRE", TRally::BallCentre},
        {"PADDLE_CENTRE", TRally::PaddleCentre},
        {"SLOWEST_SPEED", TRally::SlowestSpeed},
        {"SPEED_DRAWS", TRally::SpeedDraws},
        {"RANDOM_SEED", TRandom::Seed},
        {"RANDOM_MULTIPLIER", TRandom::Multiplier},
        {"RANDOM_INCREMENT", TRandom::Increment},
    };
    for (const auto& [name, value] : numbers) {
        if (header) {
            Define(out, name, value);
        } else {
            // Python names go without the RALLY_ prefix that Define adds: MISS_LINE = -2.
            out << name << " = " << value << '\n';
        }
    }
    if (header) {
        DefineBox(out, "BALL_START", TRally::BallStart);
        DefineBox(out, "PADDLE_START", TRally::PaddleStart);
    } else {
        Box(out, "BALL_START", TRally::BallStart);
        Box(out, "PADDLE_START", TRally::PaddleStart);
    }
    // Closing flushes what is still buffered, so the test below must come after it to catch a late
    // write error. A failed open shows up there too, because the stream keeps its error state
    // through all the writes.
    out.close();
    if (!out) {
        std::cerr << "rally_numbers: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
