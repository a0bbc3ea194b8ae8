// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <functional>

// A periodic tick on the event thread that keeps its period when the thread wakes it late.
//
// Off until enabled. While enabled, its ticks fall due every interval() ms from the moment
// it was enabled: the first one period after enabling. Enabling it while it runs changes
// nothing; enabling it when off, or setting another interval while it runs, starts the
// schedule afresh.
//
// Each wake-up emits timeout() once for every tick fallen due since the last one emitted,
// in a row, up to a second's worth: 1000 / interval() ticks, at least one. When exactly that
// many have fallen due, all of them come; when more have, the backlog is dropped instead:
// one timeout() is emitted and the schedule starts afresh from that wake-up, the next tick
// one period later. So a thread held for a frame loses no step, and a machine waking from
// sleep does not replay minutes of them.
//
// A handler that disables the timer, sets another interval or deletes it ends the batch:
// its own call runs to its end and no later tick of that batch comes. Re-enabled within the
// handler, the timer starts a new schedule, its first tick a period after the re-enable.
// An interval of 0 ticks once at every pass of the event loop.
class TTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(int interval READ interval WRITE setInterval)

public:
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit TTimer(QObject* parent = nullptr);
    // Takes its time from clock instead of the steady clock, so a test can move it.
    explicit TTimer(Clock clock, QObject* parent = nullptr);
    ~TTimer() override;

    bool enabled() const { return FTimerId != 0; }
    // Throws std::runtime_error when the system cannot start the timer; it stays off.
    void setEnabled(bool enabled);

    int interval() const { return FInterval; }
    void setInterval(int milliseconds);

    // The wake-up: emits the ticks fallen due by the clock, as above. The system's timer
    // calls it when the next tick falls due; called at any other moment it emits only
    // what is due, so a test can wake the timer without waiting.
    void Poll();

signals:
    void timeout();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void Start();
    void Stop();

    Clock FClock;
    int FInterval = 1000;
    int FTimerId = 0;
    // When the next tick falls due, by FClock.
    qint64 FDue = 0;
    // Counts starts and stops, so a batch sees that a handler stopped or restarted it.
    quint64 FRun = 0;
};
