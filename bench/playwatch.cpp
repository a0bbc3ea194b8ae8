// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

// Starts a program under the current X display and watches it from outside,
// through the X server alone: when its window is mapped, every rectangle it
// draws into the window (XDamage, raw rectangles, with the time it arrived), its
// CPU time and peak memory over a spell of play. Optionally clicks a point of the
// window to start play and moves the pointer (XTest, as a real mouse does) so
// that the paddle stays level with the ball seen in the damage, each move at a
// random moment between two ticks, and times each move to the arrival of the
// paddle's new picture. Optionally counts the program's context switches while
// it sits idle before play, and reads the X server's CPU time next to the
// program's. Writes one JSON object for bench/run.py to read.

#include "TRally.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TNanos = std::int64_t;

struct TOptions {
    std::string Out;
    double Play = 10.0;
    int SettleMs = 300;
    int WarmMs = 500;
    bool Click = false;
    int ClickX = 0, ClickY = 0;
    int CourtX = 0, CourtY = 0, CourtW = 609, CourtH = 400;
    bool Follow = false;
    double MapTimeout = 20.0;
    double Idle = 0.0;
    pid_t ServerPid = 0;
    unsigned Seed = 1;
    char** Command = nullptr;
};

struct TDamage {
    TNanos T;
    int X, Y, W, H;
    unsigned long ServerTime; // the X server's clock, in milliseconds
};

struct TArea {
    int X0, Y0, X1, Y1; // half-open
    bool Empty() const { return X0 >= X1 || Y0 >= Y1; }
};

TNanos Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return TNanos{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "playwatch: %s\n", message.c_str());
    std::exit(2);
}

int IgnoreXErrors(Display*, XErrorEvent*) {
    // Qt creates and destroys helper windows; damage on a window already gone is no fault.
    return 0;
}

bool ParseInts(const char* text, std::vector<int>& values, std::size_t count) {
    values.clear();
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        char* end = nullptr;
        const long v = std::strtol(part.c_str(), &end, 10);
        if (end == part.c_str() || *end != '\0') {
            return false;
        }
        values.push_back(static_cast<int>(v));
    }
    return values.size() == count;
}

TOptions ParseOptions(int argc, char** argv) {
    TOptions o;
    std::vector<int> v;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--") {
            o.Command = argv + i + 1;
            break;
        } else if (a == "--out" && hasValue) {
            o.Out = argv[++i];
        } else if (a == "--play" && hasValue) {
            o.Play = std::atof(argv[++i]);
        } else if (a == "--settle" && hasValue) {
            o.SettleMs = std::atoi(argv[++i]);
        } else if (a == "--warm" && hasValue) {
            o.WarmMs = std::atoi(argv[++i]);
        } else if (a == "--map-timeout" && hasValue) {
            o.MapTimeout = std::atof(argv[++i]);
        } else if (a == "--click" && hasValue && ParseInts(argv[++i], v, 2)) {
            o.Click = true;
            o.ClickX = v[0];
            o.ClickY = v[1];
        } else if (a == "--court" && hasValue && ParseInts(argv[++i], v, 4)) {
            o.CourtX = v[0];
            o.CourtY = v[1];
            o.CourtW = v[2];
            o.CourtH = v[3];
        } else if (a == "--idle" && hasValue) {
            o.Idle = std::atof(argv[++i]);
        } else if (a == "--server-pid" && hasValue) {
            o.ServerPid = static_cast<pid_t>(std::atol(argv[++i]));
        } else if (a == "--seed" && hasValue) {
            o.Seed = static_cast<unsigned>(std::atol(argv[++i]));
        } else if (a == "--follow") {
            o.Follow = true;
        } else {
            Fail("usage: playwatch --out FILE [--play S] [--settle MS] [--map-timeout S] "
                 "[--warm MS] [--click X,Y] [--court X,Y,W,H] [--follow] [--idle S] "
                 "[--server-pid PID] [--seed N] -- PROGRAM [ARGS...]");
        }
    }
    if (o.Out.empty() || o.Command == nullptr || o.Command[0] == nullptr) {
        Fail("need --out FILE and a program after --");
    }
    return o;
}

TNanos CpuTime(clockid_t clock) {
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0) {
        return -1;
    }
    return TNanos{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

long StatusKb(pid_t pid, const char* field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::atol(line.c_str() + key.size());
        }
    }
    return -1;
}

// Context switches of every thread of a process so far.
long ContextSwitches(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return -1;
    }
    long total = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream in(tasks + "/" + entry->d_name + "/status");
        std::string line;
        while (std::getline(in, line)) {
            for (const char* key : {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"}) {
                if (line.rfind(key, 0) == 0) {
                    total += std::atol(line.c_str() + std::strlen(key));
                }
            }
        }
    }
    closedir(dir);
    return total;
}

// A pointer move that should bring the paddle's picture, and when it was sent.
struct TPaddleMove {
    TNanos Sent;
    int Top;
    TNanos Latency; // -1 while (or if never) answered
};

struct TWatch {
    Display* Connection = nullptr;
    int DamageEvent = 0;
    Window Watched = 0; // the program's window, once it is mapped
    int OriginX = 0, OriginY = 0;
    TNanos Start = 0, Mapped = -1, FirstFrame = -1;
    std::vector<TDamage> Damage;
    // The flush being gathered: damage that arrives with no pause longer than a
    // millisecond comes from one repaint of the program.
    TArea FlushBall{0, 0, 0, 0};
    bool FlushOpen = false;
    TNanos LastDamage = 0;
    TNanos LastBall = 0;
    int PointerX = -1, PointerY = -1;
    bool PointerRight = true;
    long Moves = 0;
    // Where the paddle stands, as the last move over the court put it.
    int PaddleTop = TRally::PaddleStart.Top;
    std::vector<TPaddleMove> PaddleMoves;
    bool Awaiting = false;
    // The next follow move, made at a random moment before the next tick.
    bool Pending = false;
    TNanos PendingAt = 0;
    int PendingX = 0, PendingY = 0;
    std::mt19937 Random{1};
    std::vector<TNanos> Clicks;
    TNanos CpuFrom = 0;
};

void Unite(TArea& into, const TArea& b) {
    if (b.Empty()) {
        return;
    }
    if (into.Empty()) {
        into = b;
        return;
    }
    into.X0 = std::min(into.X0, b.X0);
    into.Y0 = std::min(into.Y0, b.Y0);
    into.X1 = std::max(into.X1, b.X1);
    into.Y1 = std::max(into.Y1, b.Y1);
}

void MovePointer(TWatch& s, const TOptions& o, int x, int y) {
    if (x == s.PointerX && y == s.PointerY) {
        return;
    }
    s.PointerX = x;
    s.PointerY = y;
    const bool overCourt =
        x >= o.CourtX && x < o.CourtX + o.CourtW && y >= o.CourtY && y < o.CourtY + o.CourtH;
    const int top = y - o.CourtY;
    XTestFakeMotionEvent(s.Connection, -1, s.OriginX + x, s.OriginY + y, CurrentTime);
    XFlush(s.Connection);
    ++s.Moves;
    if (overCourt && top != s.PaddleTop) {
        s.PaddleTop = top;
        s.PaddleMoves.push_back({Now() - s.Start, top, -1});
        s.Awaiting = true;
    }
}

void Click(TWatch& s, const TOptions& o) {
    MovePointer(s, o, o.ClickX, o.ClickY);
    XTestFakeButtonEvent(s.Connection, 1, True, CurrentTime);
    XTestFakeButtonEvent(s.Connection, 1, False, CurrentTime);
    XFlush(s.Connection);
    s.Clicks.push_back(Now() - s.Start);
}

// The ball is whatever the flush repainted in the court right of the paddle's
// column: the union of its old and new boxes. Its centre is good to half a step,
// well within the paddle's reach.
void CloseFlush(TWatch& s, const TOptions& o, bool playing) {
    s.FlushOpen = false;
    const TArea ball = s.FlushBall;
    s.FlushBall = TArea{0, 0, 0, 0};
    const int courtArea = o.CourtW * o.CourtH;
    if (ball.Empty() || (ball.X1 - ball.X0) * (ball.Y1 - ball.Y0) > courtArea / 4) {
        return;
    }
    s.LastBall = Now();
    if (!playing || !o.Follow) {
        return;
    }
    const int cx = (ball.X0 + ball.X1) / 2 - o.CourtX;
    const int cy = (ball.Y0 + ball.Y1) / 2 - o.CourtY;
    // Keep the pointer on the far side of the court from the ball, so that it is
    // never over the ball, and never in the paddle's column.
    const int middle = o.CourtW / 2;
    if (s.PointerRight && cx > middle + 40) {
        s.PointerRight = false;
    } else if (!s.PointerRight && cx < middle - 40) {
        s.PointerRight = true;
    }
    // A hand moves at any moment, not just after a tick: some time within the
    // next 8 ms, well before the next tick's picture.
    s.PendingX = o.CourtX + (s.PointerRight ? o.CourtW * 3 / 4 : o.CourtW / 4);
    s.PendingY = o.CourtY + std::clamp(cy - TRally::PaddleCentre, 0, o.CourtH - 1);
    s.PendingAt = Now() + std::uniform_int_distribution<TNanos>(0, 8000000)(s.Random);
    s.Pending = true;
}

void TakeDamage(TWatch& s, const TOptions& o, const XDamageNotifyEvent& e) {
    if (e.drawable != s.Watched) {
        return;
    }
    const TNanos t = Now();
    s.Damage.push_back({t - s.Start, e.area.x, e.area.y, e.area.width, e.area.height, e.timestamp});
    if (s.FirstFrame < 0) {
        s.FirstFrame = t - s.Start;
    }
    s.LastDamage = t;
    // The paddle's picture: the first damage in its column, over its new rows.
    if (s.Awaiting && e.area.x < o.CourtX + 5 && e.area.y < o.CourtY + s.PaddleTop + 40 &&
        e.area.y + e.area.height > o.CourtY + std::max(0, s.PaddleTop)) {
        s.Awaiting = false;
        s.PaddleMoves.back().Latency = t - s.Start - s.PaddleMoves.back().Sent;
        return;
    }
    s.FlushOpen = true;
    const TArea r{std::max<int>(e.area.x, o.CourtX + 5), std::max<int>(e.area.y, o.CourtY),
                  std::min<int>(e.area.x + e.area.width, o.CourtX + o.CourtW),
                  std::min<int>(e.area.y + e.area.height, o.CourtY + o.CourtH)};
    Unite(s.FlushBall, r);
}

void Pump(TWatch& s, const TOptions& o, bool playing) {
    while (XPending(s.Connection) > 0) {
        XEvent e;
        XNextEvent(s.Connection, &e);
        if (e.type == CreateNotify && s.Watched == 0) {
            // Watch every new top-level window from its birth, so that the first
            // frame of the one that gets mapped is not missed.
            XDamageCreate(s.Connection, e.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (e.type == MapNotify && s.Watched == 0 && !e.xmap.override_redirect) {
            s.Watched = e.xmap.window;
            s.Mapped = Now() - s.Start;
        } else if (e.type == s.DamageEvent + XDamageNotify) {
            TakeDamage(s, o, reinterpret_cast<const XDamageNotifyEvent&>(e));
        }
    }
    if (s.FlushOpen && Now() - s.LastDamage > 1000000) {
        CloseFlush(s, o, playing);
    }
    if (s.Pending && Now() >= s.PendingAt) {
        s.Pending = false;
        if (playing) {
            MovePointer(s, o, s.PendingX, s.PendingY);
        }
    }
}

// Waits for X events until the deadline or until done() holds; a flush still
// open is closed after a quiet millisecond.
template <typename Done>
void RunUntil(TWatch& s, const TOptions& o, TNanos deadline, Done done, bool playing, pid_t pid) {
    while (!done()) {
        Pump(s, o, playing);
        if (done()) {
            break;
        }
        const TNanos now = Now();
        if (now >= deadline) {
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            Fail("the program ended before the watch did");
        }
        TNanos wait = deadline - now;
        if (s.FlushOpen) {
            wait = std::min<TNanos>(wait, 1000000);
        }
        if (s.Pending) {
            wait = std::min<TNanos>(wait, std::max<TNanos>(0, s.PendingAt - now));
        }
        wait = std::min<TNanos>(wait, 50000000);
        pollfd p{ConnectionNumber(s.Connection), POLLIN, 0};
        if (XPending(s.Connection) == 0) {
            timespec ts{static_cast<time_t>(wait / 1000000000),
                        static_cast<long>(wait % 1000000000)};
            ppoll(&p, 1, &ts, nullptr);
        }
    }
}

struct TFigures {
    TNanos PlayStart, PlayEnd, CpuPlay, CpuAll, ServerCpuPlay;
    long Hwm, Rss;
    TNanos IdleNs;
    long IdleSwitches, IdleDamage;
};

void WriteJson(const TWatch& s, const TOptions& o, const TFigures& f) {
    std::ofstream out(o.Out);
    out << "{\"startup_ns\":" << s.Mapped << ",\"first_frame_ns\":" << s.FirstFrame
        << ",\"play_start_ns\":" << f.PlayStart << ",\"play_end_ns\":" << f.PlayEnd
        << ",\"cpu_from_ns\":" << s.CpuFrom << ",\"cpu_play_ns\":" << f.CpuPlay
        << ",\"server_cpu_play_ns\":" << f.ServerCpuPlay << ",\"cpu_total_ns\":" << f.CpuAll
        << ",\"vmhwm_kb\":" << f.Hwm << ",\"vmrss_kb\":" << f.Rss << ",\"idle_ns\":" << f.IdleNs
        << ",\"idle_switches\":" << f.IdleSwitches << ",\"idle_damage\":" << f.IdleDamage
        << ",\"pointer_moves\":" << s.Moves << ",\"origin\":[" << s.OriginX << "," << s.OriginY
        << "],\"paddle_moves\":[";
    for (std::size_t i = 0; i < s.PaddleMoves.size(); ++i) {
        const TPaddleMove& m = s.PaddleMoves[i];
        out << (i ? "," : "") << "[" << m.Sent << "," << m.Top << "," << m.Latency << "]";
    }
    out << "],\"clicks_ns\":[";
    for (std::size_t i = 0; i < s.Clicks.size(); ++i) {
        out << (i ? "," : "") << s.Clicks[i];
    }
    out << "],\"damage\":[";
    for (std::size_t i = 0; i < s.Damage.size(); ++i) {
        const TDamage& d = s.Damage[i];
        out << (i ? "," : "") << "[" << d.T << "," << d.X << "," << d.Y << "," << d.W << "," << d.H
            << "," << d.ServerTime << "]";
    }
    out << "]}\n";
    if (!out) {
        Fail("cannot write " + o.Out);
    }
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    const TNanos deadline = Now() + 3000000000;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return;
        }
        timespec ts{0, 2000000};
        nanosleep(&ts, nullptr);
    }
}

} // namespace

int main(int argc, char** argv) {
    const TOptions o = ParseOptions(argc, argv);
    TWatch s;
    s.Random.seed(o.Seed);
    s.Connection = XOpenDisplay(nullptr);
    if (s.Connection == nullptr) {
        Fail("cannot open the X display");
    }
    XSetErrorHandler(IgnoreXErrors);
    int damageError = 0;
    int xtest[4];
    if (!XDamageQueryExtension(s.Connection, &s.DamageEvent, &damageError)) {
        Fail("the X server has no DAMAGE extension");
    }
    if (!XTestQueryExtension(s.Connection, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
        Fail("the X server has no XTEST extension");
    }
    const Window root = DefaultRootWindow(s.Connection);
    XSelectInput(s.Connection, root, SubstructureNotifyMask);
    XSync(s.Connection, False);

    s.Start = Now();
    const pid_t pid = fork();
    if (pid < 0) {
        Fail(std::strerror(errno));
    }
    if (pid == 0) {
        close(ConnectionNumber(s.Connection));
        execvp(o.Command[0], o.Command);
        std::fprintf(stderr, "playwatch: cannot run %s: %s\n", o.Command[0], std::strerror(errno));
        _exit(127);
    }
    clockid_t cpuClock{};
    if (clock_getcpuclockid(pid, &cpuClock) != 0) {
        Fail("no CPU clock for the program");
    }
    clockid_t serverClock{};
    if (o.ServerPid > 0 && clock_getcpuclockid(o.ServerPid, &serverClock) != 0) {
        Fail("no CPU clock for the X server");
    }
    const auto serverCpu = [&] { return o.ServerPid > 0 ? CpuTime(serverClock) : 0; };

    const auto mapTimeout = static_cast<TNanos>(o.MapTimeout * 1e9);
    RunUntil(
        s, o, s.Start + mapTimeout, [&] { return s.Watched != 0; }, false, pid);
    if (s.Watched == 0) {
        Stop(pid);
        Fail("no window was mapped");
    }
    Window child = 0;
    XTranslateCoordinates(s.Connection, s.Watched, root, 0, 0, &s.OriginX, &s.OriginY, &child);
    RunUntil(
        s, o, s.Start + mapTimeout, [&] { return s.FirstFrame >= 0; }, false, pid);
    RunUntil(
        s, o, Now() + TNanos{o.SettleMs} * 1000000, [] { return false; }, false, pid);

    TFigures f{};
    if (o.Idle > 0) {
        const long switches = ContextSwitches(pid);
        const std::size_t damage = s.Damage.size();
        const TNanos from = Now();
        RunUntil(
            s, o, from + static_cast<TNanos>(o.Idle * 1e9), [] { return false; }, false, pid);
        f.IdleNs = Now() - from;
        f.IdleSwitches = ContextSwitches(pid) - switches;
        f.IdleDamage = static_cast<long>(s.Damage.size() - damage);
    }

    const TNanos playStart = Now();
    if (o.Click) {
        Click(s, o);
    }
    // CPU is counted from the end of the warm-up on: the serve, the button's
    // press and focus are not the cost of a second of play.
    const auto play = static_cast<TNanos>(o.Play * 1e9);
    const TNanos warmEnd = playStart + std::min<TNanos>(TNanos{o.WarmMs} * 1000000, play / 2);
    TNanos cpuStart = -1;
    TNanos serverStart = 0;
    while (Now() < playStart + play) {
        const TNanos next = std::min(
            {playStart + play, Now() + 100000000, cpuStart < 0 ? warmEnd : playStart + play});
        RunUntil(
            s, o, next, [] { return false; }, true, pid);
        if (cpuStart < 0 && Now() >= warmEnd) {
            cpuStart = CpuTime(cpuClock);
            serverStart = serverCpu();
            s.CpuFrom = Now() - s.Start;
        }
        // A rally that ended (no ball seen for a while) is served again.
        if (o.Click && Now() - std::max(s.LastBall, playStart) > 300000000 &&
            Now() < playStart + play) {
            Click(s, o);
            s.LastBall = Now();
        }
    }
    const TNanos playEnd = Now();
    const TNanos cpuEnd = CpuTime(cpuClock);
    f.ServerCpuPlay = serverCpu() - serverStart;
    f.Hwm = StatusKb(pid, "VmHWM");
    f.Rss = StatusKb(pid, "VmRSS");
    Stop(pid);
    f.PlayStart = playStart - s.Start;
    f.PlayEnd = playEnd - s.Start;
    f.CpuPlay = cpuEnd - cpuStart;
    f.CpuAll = cpuEnd;
    WriteJson(s, o, f);
    XCloseDisplay(s.Connection);
    return 0;
}
