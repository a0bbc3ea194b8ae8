// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TTimer.h"

#include <QTimerEvent>

#include <stdexcept>

TTimer::TTimer(QObject* parent) : QObject(parent) {}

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

void TTimer::Start() {
    // Precise: each tick falls due one period after the last one was due, so a
    // late tick does not push the later ones back.
    FTimerId = startTimer(FInterval, Qt::PreciseTimer);
    if (FTimerId == 0) {
        throw std::runtime_error("Not enough timers available");
    }
}

void TTimer::Stop() {
    if (FTimerId != 0) {
        killTimer(FTimerId);
        FTimerId = 0;
    }
}

void TTimer::timerEvent(QTimerEvent* event) {
    if (event->timerId() == FTimerId) {
        emit timeout();
    }
}
