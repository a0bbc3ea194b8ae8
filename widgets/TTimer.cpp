// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TTimer.h"

#include <QPointer>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <utility>

// The monotonic clock that Qt's own timers count on, where it has one: the system's timer
// then never wakes us before the tick it was set for.
static qint64 SteadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

TTimer::TTimer(QObject* parent) : TTimer(SteadyMilliseconds, parent) {}

TTimer::TTimer(Clock clock, QObject* parent) : QObject(parent), FClock(std::move(clock)) {}

TTimer::~TTimer() {
    Stop();
}

void TTimer::setEnabled(bool enabled) {
    if (enabled == this->enabled()) {
        return;
    }
    if (enabled) {
        Start();
    } else {
        Stop();
    }
}

void TTimer::setInterval(int milliseconds) {
    if (milliseconds == FInterval) {
        return;
    }
    FInterval = milliseconds;
    if (enabled()) {
        Stop();
        Start();
    }
}

void TTimer::Poll() {
    if (!enabled()) {
        return;
    }
    const qint64 now = FClock();
    qint64 ticks = 0;
    if (FInterval == 0) {
        ticks = 1;
        FDue = now;
    } else if (now >= FDue) {
        ticks = (now - FDue) / FInterval + 1;
        if (ticks <= std::max(1, 1000 / FInterval)) {
            FDue += ticks * FInterval;
        } else {
            // Asleep or frozen far longer than a frame: the steps missed are gone.
            ticks = 1;
            FDue = now + FInterval;
        }
    }
    // Set before the handlers run, so one that stops or restarts the timer has the last word;
    // held to a period should the clock ever step back.
    Arm(std::clamp<qint64>(FDue - now, 0, FInterval));

    const QPointer<TTimer> alive(this);
    const quint64 run = FRun;
    for (qint64 tick = 0; tick < ticks; ++tick) {
        emit timeout();
        if (alive.isNull() || FRun != run) {
            return;
        }
    }
}

void TTimer::Start() {
    // The clock is read first: the system's timer counts its period from a moment no
    // earlier, so it does not wake us before the first tick.
    const qint64 now = FClock();
    // Precise: the system's timer repeats one period after it last fell due, so wake-ups
    // stay on the schedule while none is later than a period.
    const int id = startTimer(FInterval, Qt::PreciseTimer);
    if (id == 0) {
        throw std::runtime_error("Not enough timers available");
    }
    FTimerId = id;
    FArmed = FInterval;
    FDue = now + FInterval;
    ++FRun;
}

void TTimer::Stop() {
    if (FTimerId != 0) {
        killTimer(FTimerId);
        FTimerId = 0;
        ++FRun;
    }
}

// Sets the system's timer to wake us when the next tick falls due. After a late wake-up
// that is less than a period, then the period again: past a wake-up later than a period Qt
// counts its own from that wake-up, off the schedule.
void TTimer::Arm(qint64 milliseconds) {
    if (milliseconds == FArmed) {
        return;
    }
    // The new one is started before the old one goes: should it fail, the old one still
    // wakes us and the next wake-up tries again.
    const int id = startTimer(static_cast<int>(milliseconds), Qt::PreciseTimer);
    if (id == 0) {
        return;
    }
    killTimer(FTimerId);
    FTimerId = id;
    FArmed = milliseconds;
}

void TTimer::timerEvent(QTimerEvent* event) {
    if (event->timerId() == FTimerId) {
        Poll();
    }
}
