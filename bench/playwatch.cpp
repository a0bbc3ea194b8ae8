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

using Nanos = std::int64_t;

struct Options {
    std::string out;
    double play = 10.0;
    int settleMs = 300;
    int warmMs = 500;
    bool click = false;
    int clickX = 0, clickY = 0;
    int courtX = 0, courtY = 0, courtW = 609, courtH = 400;
    bool follow = false;
    double mapTimeout = 20.0;
    double idle = 0.0;
    pid_t serverPid = 0;
    unsigned seed = 1;
    char** command = nullptr;
};

struct Damage {
    Nanos t;
    int x, y, w, h;
    unsigned long serverTime; // the X server's clock, in milliseconds
};

struct Box {
    int x0, y0, x1, y1; // half-open
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

Nanos Now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return Nanos{ts.tv_sec} * 1000000000 + ts.tv_nsec;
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

Options ParseOptions(int argc, char** argv) {
    Options o;
    std::vector<int> v;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--") {
            o.command = argv + i + 1;
            break;
        } else if (a == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (a == "--play" && hasValue) {
            o.play = std::atof(argv[++i]);
        } else if (a == "--settle" && hasValue) {
            o.settleMs = std::atoi(argv[++i]);
        } else if (a == "--warm" && hasValue) {
            o.warmMs = std::atoi(argv[++i]);
        } else if (a == "--map-timeout" && hasValue) {
            o.mapTimeout = std::atof(argv[++i]);
        } else if (a == "--click" && hasValue && ParseInts(argv[++i], v, 2)) {
            o.click = true;
            o.clickX = v[0];
            o.clickY = v[1];
        } else if (a == "--court" && hasValue && ParseInts(argv[++i], v, 4)) {
            o.courtX = v[0];
            o.courtY = v[1];
            o.courtW = v[2];
            o.courtH = v[3];
        } else if (a == "--idle" && hasValue) {
            o.idle = std::atof(argv[++i]);
        } else if (a == "--server-pid" && hasValue) {
            o.serverPid = static_cast<pid_t>(std::atol(argv[++i]));
        } else if (a == "--seed" && hasValue) {
            o.seed = static_cast<unsigned>(std::atol(argv[++i]));
        } else if (a == "--follow") {
            o.follow = true;
        } else {
            Fail("usage: playwatch --out FILE [--play S] [--settle MS] [--map-timeout S] "
                 "[--warm MS] [--click X,Y] [--court X,Y,W,H] [--follow] [--idle S] "
                 "[--server-pid PID] [--seed N] -- PROGRAM [ARGS...]");
        }
    }
    if (o.out.empty() || o.command == nullptr || o.command[0] == nullptr) {
        Fail("need --out FILE and a program after --");
    }
    return o;
}

Nanos CpuTime(clockid_t clock) {
    timespec ts{};
    if (clock_gettime(clock, &ts) != 0) {
        return -1;
    }
    return Nanos{ts.tv_sec} * 1000000000 + ts.tv_nsec;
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
struct Move {
    Nanos sent;
    int top;
    Nanos latency; // -1 while (or if never) answered
};

struct State {
    Display* display = nullptr;
    int damageEvent = 0;
    Window window = 0;
    int originX = 0, originY = 0;
    Nanos start = 0, mapped = -1, firstFrame = -1;
    std::vector<Damage> damage;
    // The flush being gathered: damage that arrives with no pause longer than a
    // millisecond comes from one repaint of the program.
    Box flushBall{0, 0, 0, 0};
    bool flushOpen = false;
    Nanos lastDamage = 0;
    Nanos lastBall = 0;
    int pointerX = -1, pointerY = -1;
    bool pointerRight = true;
    long moves = 0;
    // Where the paddle stands, as the last move over the court put it.
    int paddleTop = 336;
    std::vector<Move> paddleMoves;
    bool awaiting = false;
    // The next follow move, made at a random moment before the next tick.
    bool pending = false;
    Nanos pendingAt = 0;
    int pendingX = 0, pendingY = 0;
    std::mt19937 random{1};
    std::vector<Nanos> clicks;
    Nanos cpuFrom = 0;
};

void Unite(Box& into, const Box& b) {
    if (b.Empty()) {
        return;
    }
    if (into.Empty()) {
        into = b;
        return;
    }
    into.x0 = std::min(into.x0, b.x0);
    into.y0 = std::min(into.y0, b.y0);
    into.x1 = std::max(into.x1, b.x1);
    into.y1 = std::max(into.y1, b.y1);
}

void MovePointer(State& s, const Options& o, int x, int y) {
    if (x == s.pointerX && y == s.pointerY) {
        return;
    }
    s.pointerX = x;
    s.pointerY = y;
    const bool overCourt =
        x >= o.courtX && x < o.courtX + o.courtW && y >= o.courtY && y < o.courtY + o.courtH;
    const int top = y - o.courtY;
    XTestFakeMotionEvent(s.display, -1, s.originX + x, s.originY + y, CurrentTime);
    XFlush(s.display);
    ++s.moves;
    if (overCourt && top != s.paddleTop) {
        s.paddleTop = top;
        s.paddleMoves.push_back({Now() - s.start, top, -1});
        s.awaiting = true;
    }
}

void Click(State& s, const Options& o) {
    MovePointer(s, o, o.clickX, o.clickY);
    XTestFakeButtonEvent(s.display, 1, True, CurrentTime);
    XTestFakeButtonEvent(s.display, 1, False, CurrentTime);
    XFlush(s.display);
    s.clicks.push_back(Now() - s.start);
}

// The ball is whatever the flush repainted in the court right of the paddle's
// column: the union of its old and new boxes. Its centre is good to half a step,
// well within the paddle's reach.
void CloseFlush(State& s, const Options& o, bool playing) {
    s.flushOpen = false;
    const Box ball = s.flushBall;
    s.flushBall = Box{0, 0, 0, 0};
    const int courtArea = o.courtW * o.courtH;
    if (ball.Empty() || (ball.x1 - ball.x0) * (ball.y1 - ball.y0) > courtArea / 4) {
        return;
    }
    s.lastBall = Now();
    if (!playing || !o.follow) {
        return;
    }
    const int cx = (ball.x0 + ball.x1) / 2 - o.courtX;
    const int cy = (ball.y0 + ball.y1) / 2 - o.courtY;
    // Keep the pointer on the far side of the court from the ball, so that it is
    // never over the ball, and never in the paddle's column.
    const int middle = o.courtW / 2;
    if (s.pointerRight && cx > middle + 40) {
        s.pointerRight = false;
    } else if (!s.pointerRight && cx < middle - 40) {
        s.pointerRight = true;
    }
    // A hand moves at any moment, not just after a tick: some time within the
    // next 8 ms, well before the next tick's picture.
    s.pendingX = o.courtX + (s.pointerRight ? o.courtW * 3 / 4 : o.courtW / 4);
    s.pendingY = o.courtY + std::clamp(cy - 20, 0, o.courtH - 1);
    s.pendingAt = Now() + std::uniform_int_distribution<Nanos>(0, 8000000)(s.random);
    s.pending = true;
}

void TakeDamage(State& s, const Options& o, const XDamageNotifyEvent& e) {
    if (e.drawable != s.window) {
        return;
    }
    const Nanos t = Now();
    s.damage.push_back({t - s.start, e.area.x, e.area.y, e.area.width, e.area.height, e.timestamp});
    if (s.firstFrame < 0) {
        s.firstFrame = t - s.start;
    }
    s.lastDamage = t;
    // The paddle's picture: the first damage in its column, over its new rows.
    if (s.awaiting && e.area.x < o.courtX + 5 && e.area.y < o.courtY + s.paddleTop + 40 &&
        e.area.y + e.area.height > o.courtY + std::max(0, s.paddleTop)) {
        s.awaiting = false;
        s.paddleMoves.back().latency = t - s.start - s.paddleMoves.back().sent;
        return;
    }
    s.flushOpen = true;
    const Box r{std::max<int>(e.area.x, o.courtX + 5), std::max<int>(e.area.y, o.courtY),
                std::min<int>(e.area.x + e.area.width, o.courtX + o.courtW),
                std::min<int>(e.area.y + e.area.height, o.courtY + o.courtH)};
    Unite(s.flushBall, r);
}

void Pump(State& s, const Options& o, bool playing) {
    while (XPending(s.display) > 0) {
        XEvent e;
        XNextEvent(s.display, &e);
        if (e.type == CreateNotify && s.window == 0) {
            // Watch every new top-level window from its birth, so that the first
            // frame of the one that gets mapped is not missed.
            XDamageCreate(s.display, e.xcreatewindow.window, XDamageReportRawRectangles);
        } else if (e.type == MapNotify && s.window == 0 && !e.xmap.override_redirect) {
            s.window = e.xmap.window;
            s.mapped = Now() - s.start;
        } else if (e.type == s.damageEvent + XDamageNotify) {
            TakeDamage(s, o, reinterpret_cast<const XDamageNotifyEvent&>(e));
        }
    }
    if (s.flushOpen && Now() - s.lastDamage > 1000000) {
        CloseFlush(s, o, playing);
    }
    if (s.pending && Now() >= s.pendingAt) {
        s.pending = false;
        if (playing) {
            MovePointer(s, o, s.pendingX, s.pendingY);
        }
    }
}

// Waits for X events until the deadline or until done() holds; a flush still
// open is closed after a quiet millisecond.
template <typename Done>
void RunUntil(State& s, const Options& o, Nanos deadline, Done done, bool playing, pid_t pid) {
    while (!done()) {
        Pump(s, o, playing);
        if (done()) {
            break;
        }
        const Nanos now = Now();
        if (now >= deadline) {
            break;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            Fail("the program ended before the watch did");
        }
        Nanos wait = deadline - now;
        if (s.flushOpen) {
            wait = std::min<Nanos>(wait, 1000000);
        }
        if (s.pending) {
            wait = std::min<Nanos>(wait, std::max<Nanos>(0, s.pendingAt - now));
        }
        wait = std::min<Nanos>(wait, 50000000);
        pollfd p{ConnectionNumber(s.display), POLLIN, 0};
        if (XPending(s.display) == 0) {
            timespec ts{static_cast<time_t>(wait / 1000000000),
                        static_cast<long>(wait % 1000000000)};
            ppoll(&p, 1, &ts, nullptr);
        }
    }
}

struct Figures {
    Nanos playStart, playEnd, cpuPlay, cpuAll, serverCpuPlay;
    long hwm, rss;
    Nanos idleNs;
    long idleSwitches, idleDamage;
};

void WriteJson(const State& s, const Options& o, const Figures& f) {
    std::ofstream out(o.out);
    out << "{\"startup_ns\":" << s.mapped << ",\"first_frame_ns\":" << s.firstFrame
        << ",\"play_start_ns\":" << f.playStart << ",\"play_end_ns\":" << f.playEnd
        << ",\"cpu_from_ns\":" << s.cpuFrom << ",\"cpu_play_ns\":" << f.cpuPlay
        << ",\"server_cpu_play_ns\":" << f.serverCpuPlay << ",\"cpu_total_ns\":" << f.cpuAll
        << ",\"vmhwm_kb\":" << f.hwm << ",\"vmrss_kb\":" << f.rss << ",\"idle_ns\":" << f.idleNs
        << ",\"idle_switches\":" << f.idleSwitches << ",\"idle_damage\":" << f.idleDamage
        << ",\"pointer_moves\":" << s.moves << ",\"origin\":[" << s.originX << "," << s.originY
        << "],\"paddle_moves\":[";
    for (std::size_t i = 0; i < s.paddleMoves.size(); ++i) {
        const Move& m = s.paddleMoves[i];
        out << (i ? "," : "") << "[" << m.sent << "," << m.top << "," << m.latency << "]";
    }
    out << "],\"clicks_ns\":[";
    for (std::size_t i = 0; i < s.clicks.size(); ++i) {
        out << (i ? "," : "") << s.clicks[i];
    }
    out << "],\"damage\":[";
    for (std::size_t i = 0; i < s.damage.size(); ++i) {
        const Damage& d = s.damage[i];
        out << (i ? "," : "") << "[" << d.t << "," << d.x << "," << d.y << "," << d.w << "," << d.h
            << "," << d.serverTime << "]";
    }
    out << "]}\n";
    if (!out) {
        Fail("cannot write " + o.out);
    }
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    const Nanos deadline = Now() + 3000000000;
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
    const Options o = ParseOptions(argc, argv);
    State s;
    s.random.seed(o.seed);
    s.display = XOpenDisplay(nullptr);
    if (s.display == nullptr) {
        Fail("cannot open the X display");
    }
    XSetErrorHandler(IgnoreXErrors);
    int damageError = 0;
    int xtest[4];
    if (!XDamageQueryExtension(s.display, &s.damageEvent, &damageError)) {
        Fail("the X server has no DAMAGE extension");
    }
    if (!XTestQueryExtension(s.display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) {
        Fail("the X server has no XTEST extension");
    }
    const Window root = DefaultRootWindow(s.display);
    XSelectInput(s.display, root, SubstructureNotifyMask);
    XSync(s.display, False);

    s.start = Now();
    const pid_t pid = fork();
    if (pid < 0) {
        Fail(std::strerror(errno));
    }
    if (pid == 0) {
        close(ConnectionNumber(s.display));
        execvp(o.command[0], o.command);
        std::fprintf(stderr, "playwatch: cannot run %s: %s\n", o.command[0], std::strerror(errno));
        _exit(127);
    }
    clockid_t cpuClock{};
    if (clock_getcpuclockid(pid, &cpuClock) != 0) {
        Fail("no CPU clock for the program");
    }
    clockid_t serverClock{};
    if (o.serverPid > 0 && clock_getcpuclockid(o.serverPid, &serverClock) != 0) {
        Fail("no CPU clock for the X server");
    }
    const auto serverCpu = [&] { return o.serverPid > 0 ? CpuTime(serverClock) : 0; };

    const auto mapTimeout = static_cast<Nanos>(o.mapTimeout * 1e9);
    RunUntil(
        s, o, s.start + mapTimeout, [&] { return s.window != 0; }, false, pid);
    if (s.window == 0) {
        Stop(pid);
        Fail("no window was mapped");
    }
    Window child = 0;
    XTranslateCoordinates(s.display, s.window, root, 0, 0, &s.originX, &s.originY, &child);
    RunUntil(
        s, o, s.start + mapTimeout, [&] { return s.firstFrame >= 0; }, false, pid);
    RunUntil(
        s, o, Now() + Nanos{o.settleMs} * 1000000, [] { return false; }, false, pid);

    Figures f{};
    if (o.idle > 0) {
        const long switches = ContextSwitches(pid);
        const std::size_t damage = s.damage.size();
        const Nanos from = Now();
        RunUntil(
            s, o, from + static_cast<Nanos>(o.idle * 1e9), [] { return false; }, false, pid);
        f.idleNs = Now() - from;
        f.idleSwitches = ContextSwitches(pid) - switches;
        f.idleDamage = static_cast<long>(s.damage.size() - damage);
    }

    const Nanos playStart = Now();
    if (o.click) {
        Click(s, o);
    }
    // CPU is counted from the end of the warm-up on: the serve, the button's
    // press and focus are not the cost of a second of play.
    const auto play = static_cast<Nanos>(o.play * 1e9);
    const Nanos warmEnd = playStart + std::min<Nanos>(Nanos{o.warmMs} * 1000000, play / 2);
    Nanos cpuStart = -1;
    Nanos serverStart = 0;
    while (Now() < playStart + play) {
        const Nanos next = std::min(
            {playStart + play, Now() + 100000000, cpuStart < 0 ? warmEnd : playStart + play});
        RunUntil(
            s, o, next, [] { return false; }, true, pid);
        if (cpuStart < 0 && Now() >= warmEnd) {
            cpuStart = CpuTime(cpuClock);
            serverStart = serverCpu();
            s.cpuFrom = Now() - s.start;
        }
        // A rally that ended (no ball seen for a while) is served again.
        if (o.click && Now() - std::max(s.lastBall, playStart) > 300000000 &&
            Now() < playStart + play) {
            Click(s, o);
            s.lastBall = Now();
        }
    }
    const Nanos playEnd = Now();
    const Nanos cpuEnd = CpuTime(cpuClock);
    f.serverCpuPlay = serverCpu() - serverStart;
    f.hwm = StatusKb(pid, "VmHWM");
    f.rss = StatusKb(pid, "VmRSS");
    Stop(pid);
    f.playStart = playStart - s.start;
    f.playEnd = playEnd - s.start;
    f.cpuPlay = cpuEnd - cpuStart;
    f.cpuAll = cpuEnd;
    WriteJson(s, o, f);
    XCloseDisplay(s.display);
    return 0;
}
