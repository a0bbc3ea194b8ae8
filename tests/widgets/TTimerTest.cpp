// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TTimer.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <stdexcept>

// What a test does to the timer at a given moment.
using TAction = std::function<void(TTimer&)>;

// The timer's schedule on a clock the test moves and wake-ups it calls, and once on the
// real clock and event loop.
class TTimerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void lateWakeUp_data();
    void lateWakeUp();
    void staysOnSchedule();
    void restartsAfterLongGap();
    void scheduleAfter_data();
    void scheduleAfter();
    void handlerEndsBatch_data();
    void handlerEndsBatch();
    void zeroIntervalTicksEveryPass();
    void cannotStart_data();
    void cannotStart();
    void realClockTicks();
    void realTimerWakesOnClock();

private:
    TTimer::Clock Clock() {
        return [this] { return FNow; };
    }
    // The ticks that a wake-up at that time emits.
    int WakeAt(TTimer& timer, qint64 at);

    qint64 FNow = 0;
};

void TTimerTest::init() {
    // Not 0, so that a schedule counted from the clock's origin shows.
    FNow = 100000;
}

int TTimerTest::WakeAt(TTimer& timer, qint64 at) {
    FNow = at;
    const QSignalSpy spy(&timer, &TTimer::timeout);
    timer.Poll();
    return spy.count();
}

void TTimerTest::lateWakeUp_data() {
    QTest::addColumn<int>("interval");
    // How long after the first tick fell due the wake-up comes.
    QTest::addColumn<int>("lateness");
    QTest::addColumn<int>("ticks");
    // When the tick after them falls due, from the moment the timer was enabled.
    QTest::addColumn<int>("next");

    QTest::newRow("on time") << 10 << 0 << 1 << 20;
    QTest::newRow("just under a period late") << 10 << 9 << 1 << 20;
    QTest::newRow("a period late") << 10 << 10 << 2 << 30;
    QTest::newRow("several periods late") << 10 << 35 << 4 << 50;
    QTest::newRow("a second's worth due") << 10 << 990 << 100 << 1010;
    QTest::newRow("a second's worth due, just before the next") << 10 << 999 << 100 << 1010;
    QTest::newRow("one more than a second's worth: afresh") << 10 << 1000 << 1 << 1020;
    QTest::newRow("just over a second late: afresh") << 10 << 1003 << 1 << 1023;
    QTest::newRow("a minute late: afresh") << 10 << 60003 << 1 << 60023;
    // 300 ms: three ticks are a second's worth.
    QTest::newRow("300 ms, three due") << 300 << 600 << 3 << 1200;
    QTest::newRow("300 ms, four due: afresh") << 300 << 901 << 1 << 1501;
    // Longer than a second: one tick is all a wake-up may bring.
    QTest::newRow("2 s, just under a period late") << 2000 << 1999 << 1 << 4000;
    QTest::newRow("2 s, two due: afresh") << 2000 << 2500 << 1 << 6500;
}

void TTimerTest::lateWakeUp() {
    QFETCH(int, interval);
    QFETCH(int, lateness);
    QFETCH(int, ticks);
    QFETCH(int, next);
    TTimer timer(Clock());
    timer.setInterval(interval);
    timer.setEnabled(true);
    const qint64 enabled = FNow;

    QCOMPARE(WakeAt(timer, enabled + interval + lateness), ticks);
    QCOMPARE(WakeAt(timer, enabled + next - 1), 0);
    QCOMPARE(WakeAt(timer, enabled + next), 1);
}

// However late and irregular the wake-ups, each brings the count of ticks up to the ones
// due on the grid laid from the moment the timer was enabled: none is lost or added.
void TTimerTest::staysOnSchedule() {
    TTimer timer(Clock());
    timer.setInterval(10);
    timer.setEnabled(true);
    const qint64 enabled = FNow;

    int emitted = 0;
    for (const qint64 at : {3, 10, 14, 37, 38, 40, 99, 100, 101, 555, 1549, 1550, 1551, 1562}) {
        emitted += WakeAt(timer, enabled + at);
        QCOMPARE(emitted, at / 10);
    }
}

// After a gap too long to replay, the new grid is laid from the wake-up, and later late
// wake-ups catch up on that one.
void TTimerTest::restartsAfterLongGap() {
    TTimer timer(Clock());
    timer.setInterval(10);
    timer.setEnabled(true);
    const qint64 enabled = FNow;
    QCOMPARE(WakeAt(timer, enabled + 10), 1);

    const qint64 woken = enabled + 5003;
    QCOMPARE(WakeAt(timer, woken), 1);
    QCOMPARE(WakeAt(timer, enabled + 5010), 0);
    QCOMPARE(WakeAt(timer, woken + 9), 0);
    QCOMPARE(WakeAt(timer, woken + 10), 1);
    QCOMPARE(WakeAt(timer, woken + 45), 3);
}

void TTimerTest::scheduleAfter_data() {
    // Done 7 ms after the timer was enabled with a period of 10 ms.
    QTest::addColumn<TAction>("action");
    // When the first tick falls due then, from the moment the timer was enabled.
    QTest::addColumn<int>("first");

    QTest::newRow("nothing") << TAction([](TTimer&) {}) << 10;
    QTest::newRow("enabled again") << TAction([](TTimer& timer) { timer.setEnabled(true); }) << 10;
    QTest::newRow("the same interval again")
        << TAction([](TTimer& timer) { timer.setInterval(10); }) << 10;
    QTest::newRow("disabled and enabled") << TAction([](TTimer& timer) {
        timer.setEnabled(false);
        timer.setEnabled(true);
    }) << 17;
    QTest::newRow("another interval")
        << TAction([](TTimer& timer) { timer.setInterval(20); }) << 27;
    QTest::newRow("another interval while off, then enabled") << TAction([](TTimer& timer) {
        timer.setEnabled(false);
        timer.setInterval(20);
        timer.setEnabled(true);
    }) << 27;
}

// Nothing comes before the first tick, whatever wake-ups there are until then.
void TTimerTest::scheduleAfter() {
    QFETCH(TAction, action);
    QFETCH(int, first);
    TTimer timer(Clock());
    timer.setInterval(10);
    timer.setEnabled(true);
    const qint64 enabled = FNow;
    FNow = enabled + 7;
    action(timer);

    for (qint64 at = 7; at < first; ++at) {
        QCOMPARE(WakeAt(timer, enabled + at), 0);
    }
    QCOMPARE(WakeAt(timer, enabled + first), 1);
}

void TTimerTest::handlerEndsBatch_data() {
    // At which of the five ticks due the handler acts.
    QTest::addColumn<int>("at");
    QTest::addColumn<TAction>("action");
    // When the next tick falls due after the wake-up, from it; 0 for none.
    QTest::addColumn<int>("next");

    const TAction disable = [](TTimer& timer) { timer.setEnabled(false); };
    const TAction destroy = [](TTimer& timer) { delete &timer; };
    const TAction reenable = [](TTimer& timer) {
        timer.setEnabled(false);
        timer.setEnabled(true);
    };
    const TAction reinterval = [](TTimer& timer) { timer.setInterval(20); };

    QTest::newRow("disabled at the first") << 1 << disable << 0;
    QTest::newRow("disabled at the third") << 3 << disable << 0;
    QTest::newRow("disabled at the last") << 5 << disable << 0;
    QTest::newRow("disabled and enabled at the first") << 1 << reenable << 10;
    QTest::newRow("disabled and enabled at the third") << 3 << reenable << 10;
    QTest::newRow("another interval at the second") << 2 << reinterval << 20;
    QTest::newRow("deleted at the first") << 1 << destroy << 0;
    QTest::newRow("deleted at the third") << 3 << destroy << 0;
}

// The handler's own call runs to its end, and no later tick of the batch follows.
void TTimerTest::handlerEndsBatch() {
    QFETCH(int, at);
    QFETCH(TAction, action);
    QFETCH(int, next);
    QPointer<TTimer> timer = new TTimer(Clock());
    timer->setInterval(10);
    timer->setEnabled(true);
    int calls = 0;
    int completed = 0;
    TTimer* const raw = timer;
    connect(timer, &TTimer::timeout, this, [&] {
        ++calls;
        if (calls == at) {
            action(*raw);
        }
        completed = calls;
    });

    const qint64 woken = FNow + 50;
    FNow = woken;
    timer->Poll();
    QCOMPARE(calls, at);
    QCOMPARE(completed, at);

    if (timer.isNull()) {
        return;
    }
    QCOMPARE(timer->enabled(), next != 0);
    if (next == 0) {
        FNow = woken + 1000;
        timer->Poll();
        QCOMPARE(calls, at);
    } else {
        FNow = woken + next - 1;
        timer->Poll();
        QCOMPARE(calls, at);
        FNow = woken + next;
        timer->Poll();
        QCOMPARE(calls, at + 1);
    }
    delete timer;
}

void TTimerTest::zeroIntervalTicksEveryPass() {
    TTimer timer(Clock());
    timer.setInterval(0);
    timer.setEnabled(true);
    QCOMPARE(WakeAt(timer, FNow), 1);
    QCOMPARE(WakeAt(timer, FNow), 1);
    QCOMPARE(WakeAt(timer, FNow + 5000), 1);
}

void TTimerTest::cannotStart_data() {
    QTest::addColumn<bool>("running");

    QTest::newRow("enabled") << false;
    QTest::newRow("interval changed while running") << true;
}

// Qt refuses a timer of a negative period, as it would one on a thread with no event loop.
void TTimerTest::cannotStart() {
    QFETCH(bool, running);
    TTimer timer(Clock());
    timer.setInterval(10);
    timer.setEnabled(running);
    QTest::ignoreMessage(QtWarningMsg,
                         "QObject::startTimer: Timers cannot have negative intervals");
    QString error;
    try {
        timer.setInterval(-1);
        timer.setEnabled(true);
    } catch (const std::runtime_error& e) {
        error = QString::fromUtf8(e.what());
    }
    QCOMPARE(error, QStringLiteral("Not enough timers available"));
    QVERIFY(!timer.enabled());
    QCOMPARE(WakeAt(timer, FNow + 1000), 0);
}

void TTimerTest::realClockTicks() {
    TTimer timer;
    timer.setInterval(10);
    QSignalSpy spy(&timer, &TTimer::timeout);
    timer.setEnabled(true);
    QVERIFY(spy.wait(30000));
    QVERIFY(spy.wait(30000));
}

// The system's timer wakes the schedule of the timer's clock, also once set again for the
// rest of a period after a late tick.
void TTimerTest::realTimerWakesOnClock() {
    TTimer timer(Clock());
    timer.setInterval(10);
    const QSignalSpy spy(&timer, &TTimer::timeout);
    timer.setEnabled(true);
    const qint64 enabled = FNow;

    FNow = enabled + 35;
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, 30000);
    FNow = enabled + 40;
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 4, 30000);
    FNow = enabled + 50;
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 5, 30000);
}

QTEST_MAIN(TTimerTest)
#include "TTimerTest.moc"
