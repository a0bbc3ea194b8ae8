// Writes the rules' fixed numbers as a Python module, so that the Python model of the
// rules and the tests' harness take them from here rather than typing them again.
//
// usage: rally_numbers OUTPUT.py

#include "TRally.h"
#include "TRandom.h"

#include <cstdint>
#include <fstream>
#include <iostream>

namespace {

void Box(std::ostream& out, const char* name, const TBox& box) {
    out << name << " = (" << box.Left << ", " << box.Top << ", " << box.Width << ", " << box.Height
        << ")\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: rally_numbers OUTPUT.py\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    out << "\"\"\"The rules' fixed numbers, as game/TRally.h and game/TRandom.h name them.\n"
           "Written by the build (rally_numbers): edit those headers, not this file.\"\"\"\n\n";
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
        out << name << " = " << value << '\n';
    }
    Box(out, "BALL_START", TRally::BallStart);
    Box(out, "PADDLE_START", TRally::PaddleStart);
    out.close();
    if (!out) {
        std::cerr << "rally_numbers: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
