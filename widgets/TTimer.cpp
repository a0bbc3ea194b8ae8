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
    // keep to the schedule while none is late. After a late one the system's timer keeps
    // its period from there, a fraction of a period off the schedule: the ticks are then
    // emitted that much late, never fewer. It is never set anew to catch up: restarting
    // Qt's timers from their own event stalls the browser's event dispatcher in Qt 6.4.
    const int id = startTimer(FInterval, Qt::PreciseTimer);
    if (id == 0) {
        throw std::runtime_error("Not enough timers available");
    }
    FTimerId = id;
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

void TTimer::timerEvent(QTimerEvent* event) {
    if (event->timerId() == FTimerId) {
        Poll();
    }
}
