// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TPanel.h"
#include "Render.h"
#include "TForm.h"
#include "TShape.h"
#include "TXInput.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <memory>

namespace {

// One mouseMoved signal as it arrived. X and Y keep the signal's 16 bits, so a wrapped coordinate
// is stored as the panel sent it; Panel tells which court sent it.
struct TReport {
    TPanel* Panel;
    TShiftState Shift;
    qint16 X;
    qint16 Y;
};

// A place to put the pointer: a point of a widget.
struct TSpot {
    QWidget* Widget;
    // In the widget's own coordinates, and free to lie outside it: (-1, 100) of the court is a
    // point of the window just left of it.
    QPoint At;
};

} // namespace

// Pointer reports, keyboard and looks of the court, with real X input on three
// windows: a court with a ball, a paddle and other controls beside it; a court
// partly scrolled out of view; and a court so large that its coordinates wrap.
class TPanelTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first case and cleanup after each row, so the three
    // windows are shared by all rows and what a row leaves pressed or recorded has to be undone
    // there.
    void initTestCase();
    void cleanup();

    void courtPointer_data();
    void courtPointer();
    void scrolledPointer_data();
    void scrolledPointer();
    void wrappedPointer_data();
    void wrappedPointer();

    void clickLeavesFocus_data();
    void clickLeavesFocus();
    void keysWhileFocused_data();
    void keysWhileFocused();

    void bevel_data();
    void bevel();

    void arrowStop_data();
    void arrowStop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void PointerColumns();
    void RunPointerCase(QWidget* window);
    TPanel* AddPanel(QWidget* parent, const QRect& geometry);
    // The three windows share one table and a repeated name replaces the earlier spot, which is
    // why the names above the windows differ: "above", "aboveScrolled", "aboveWrapped".
    void AddSpot(const QString& name, QWidget* widget, const QPoint& at) {
        FSpots.insert(name, TSpot{widget, at});
    }
    QPoint Global(const QString& spot) const;
    bool Step(const QString& step);

    TXInput FInput;
    std::unique_ptr<QWidget> FCourtWindow;
    std::unique_ptr<QWidget> FScrolledWindow;
    std::unique_ptr<QWidget> FWrappedWindow;
    // The panels and the button belong to their windows through Qt's parent chain; these pointers
    // borrow them and must not be deleted.
    TPanel* FCourt = nullptr;
    TPanel* FScrolled = nullptr;
    TPanel* FWrapped = nullptr;
    QPushButton* FButton = nullptr;
    QHash<QString, TSpot> FSpots;
    QList<TReport> FReports;
    // Keys of the presses that reached the court's window, filled by eventFilter and emptied by
    // cleanup.
    QList<int> FKeysAtWindow;
};

// With a null parent the caller has to give the panel an owner, as initTestCase does by handing it
// to a scroll area. Reports of all panels go into the one FReports list, in order of arrival.
TPanel* TPanelTest::AddPanel(QWidget* parent, const QRect& geometry) {
    auto* panel = new TPanel(parent);
    panel->setGeometry(geometry);
    panel->setColor(QColor(166, 202, 240));
    connect(panel, &TPanel::mouseMoved, this, [this, panel](TShiftState shift, qint16 x, qint16 y) {
        FReports.append(TReport{panel, shift, x, y});
    });
    return panel;
}

void TPanelTest::initTestCase() {
    // A failure here makes Qt Test skip the cases, since none of the pointer rows can run without
    // real input.
    QVERIFY2(FInput.IsOpen(), "needs an X server with the XTEST extension");

    FCourtWindow = std::make_unique<QWidget>();
    FCourtWindow->setGeometry(40, 40, 480, 340);
    FCourt = AddPanel(FCourtWindow.get(), QRect(20, 10, 300, 200));
    auto* ball = new TShape(FCourt);
    ball->setShape(TShape::Circle);
    ball->setBrushColor(Qt::yellow);
    // The box covers x 100 to 119 and y 50 to 69. The spots "ballCorner" and "ballFarCorner" are
    // its extreme pixels, inside the box but outside the drawn circle.
    ball->setGeometry(100, 50, 20, 20);
    auto* paddle = new TShape(FCourt);
    paddle->setBrushColor(Qt::red);
    // Covers x 0 to 4 and y 120 to 159, on top of the court's left bevel. Rows 119 and 160 are the
    // first ones free of it, hence "abovePaddle" and "belowPaddle".
    paddle->setGeometry(0, 120, 5, 40);
    FButton = new QPushButton(QStringLiteral("Lancer"), FCourtWindow.get());
    FButton->setGeometry(20, 240, 100, 30);
    auto* label = new QLabel(QStringLiteral("Ton score:"), FCourtWindow.get());
    label->setGeometry(150, 240, 100, 30);
    auto* spin = new QSpinBox(FCourtWindow.get());
    spin->setGeometry(280, 240, 80, 30);
    // A key press the court ignores is passed by Qt to its parent, this window, where the filter
    // sees it.
    FCourtWindow->installEventFilter(this);

    AddSpot("surface", FCourt, {150, 100});
    AddSpot("surface2", FCourt, {200, 150});
    AddSpot("corner", FCourt, {0, 0});
    AddSpot("farCorner", FCourt, {299, 199});
    AddSpot("outside", FCourt, {-1, 100});
    AddSpot("ball", FCourt, {110, 60});
    AddSpot("ballCorner", FCourt, {100, 50});
    AddSpot("ballFarCorner", FCourt, {119, 69});
    AddSpot("paddle", FCourt, {2, 140});
    AddSpot("paddleTop", FCourt, {0, 120});
    AddSpot("abovePaddle", FCourt, {0, 119});
    AddSpot("paddleBottom", FCourt, {4, 159});
    AddSpot("belowPaddle", FCourt, {4, 160});
    AddSpot("button", FButton, {50, 15});
    AddSpot("label", label, {50, 15});
    AddSpot("spin", spin, {20, 15});
    AddSpot("background", FCourtWindow.get(), {420, 300});
    // These spots lie outside the window. The court starts at (20, 10) in it, so "above" is (150 -
    // 20, -30 - 10) = (130, -40) to the court, the value the captured rows expect.
    AddSpot("above", FCourtWindow.get(), {150, -30});
    AddSpot("left", FCourtWindow.get(), {-30, 100});
    AddSpot("farRight", FCourtWindow.get(), {700, 600});

    // The court seen through a frameless 160 x 120 box scrolled by (50, 40): its
    // point (x, y) lies at (x - 40, y - 30) in the window while in view.
    FScrolledWindow = std::make_unique<QWidget>();
    FScrolledWindow->setGeometry(600, 40, 300, 250);
    auto* box = new QScrollArea(FScrolledWindow.get());
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setGeometry(10, 10, 160, 120);
    // Made without a parent because setWidget below takes ownership of it and places it in the
    // viewport.
    FScrolled = AddPanel(nullptr, QRect(0, 0, 300, 200));
    box->setWidget(FScrolled);
    box->horizontalScrollBar()->setValue(50);
    box->verticalScrollBar()->setValue(40);
    // Adding (40, 30) gives the court's point: "inView" is (80, 70), "hiddenTopLeft" (45, 35) and
    // "hiddenRight" (290, 80). The last two fall within the court but outside the box that shows
    // it.
    AddSpot("inView", FScrolledWindow.get(), {40, 40});
    AddSpot("inView2", FScrolledWindow.get(), {60, 60});
    AddSpot("hiddenTopLeft", FScrolledWindow.get(), {5, 5});
    AddSpot("hiddenRight", FScrolledWindow.get(), {250, 50});
    AddSpot("scrollBar", box->verticalScrollBar(), {box->verticalScrollBar()->width() / 2, 5});
    AddSpot("aboveScrolled", FScrolledWindow.get(), {40, -20});

    // A court far larger than 16 bits reach, placed so that the window shows its
    // points from (32700, 66000) on.
    FWrappedWindow = std::make_unique<QWidget>();
    FWrappedWindow->setGeometry(40, 420, 300, 200);
    // The panel's right and lower edges end at 300 and 150 in the window, so the 50 rows below it
    // are bare background. The spots of this window stay above them.
    FWrapped = AddPanel(FWrappedWindow.get(), QRect(-32700, -66000, 33000, 66150));
    // The spot is the court's (32700 + 67, 66000 + 50) = (32767, 66050), the last x a signed
    // 16-bit number holds; the next spot is one pixel further.
    AddSpot("x32767", FWrappedWindow.get(), {67, 50});
    AddSpot("x32768", FWrappedWindow.get(), {68, 51});
    AddSpot("x32900", FWrappedWindow.get(), {200, 100});
    AddSpot("aboveWrapped", FWrappedWindow.get(), {100, -30});

    for (QWidget* window : {FCourtWindow.get(), FScrolledWindow.get(), FWrappedWindow.get()}) {
        window->show();
        // The windows must be on screen before input is sent to them, and windowHandle, which
        // RunPointerCase and clickLeavesFocus pass on, needs the native window that showing
        // creates.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // Guards the arithmetic of the scrolled rows: a frame around the box or a scroll position that
    // did not hold would shift their expected points.
    QCOMPARE(box->viewport()->mapTo(FScrolledWindow.get(), QPoint(0, 0)), QPoint(10, 10));
    QCOMPARE(FScrolled->mapTo(FScrolledWindow.get(), QPoint(80, 70)), QPoint(40, 40));
    FInput.Park(QPoint(1, 1));
}

void TPanelTest::cleanup() {
    // Many pointer rows end with a button or Shift still held on purpose; left down, it would be
    // part of the next row's state.
    QVERIFY(FInput.ReleaseAll());
    FReports.clear();
    FKeysAtWindow.clear();
}

// Mapped when asked for, not when the spot is added, so the point follows a window that was placed
// elsewhere than requested. The name must be in FSpots, as an unknown one yields no widget to map
// from; Step checks that before calling.
QPoint TPanelTest::Global(const QString& spot) const {
    const TSpot place = FSpots.value(spot);
    return place.Widget->mapToGlobal(place.At);
}

// One step of a case: a spot's name moves the pointer there; L, R, M with + or
// - press or release that button; L2 is a left double click that stays down;
// shift holds the Shift key.
bool TPanelTest::Step(const QString& step) {
    static const QHash<QChar, Qt::MouseButton> buttons{{QLatin1Char('L'), Qt::LeftButton},
                                                       {QLatin1Char('R'), Qt::RightButton},
                                                       {QLatin1Char('M'), Qt::MiddleButton}};
    if (step == QLatin1String("shift")) {
        FInput.HoldShift(true);
        return true;
    }
    // Has to come before the two-letter test below, which would take "L2" for a release of the
    // left button, as its second character is not a plus.
    if (step == QLatin1String("L2")) {
        // The count must rise by exactly one, which proves that the second press arrived as a
        // double click and not as another single one.
        const int before = FInput.DoubleClicks();
        return FInput.Press(Qt::LeftButton) && FInput.Release(Qt::LeftButton) &&
               FInput.Press(Qt::LeftButton) && FInput.DoubleClicks() == before + 1;
    }
    if (step.size() == 2 && buttons.contains(step[0])) {
        const Qt::MouseButton button = buttons.value(step[0]);
        return step[1] == QLatin1Char('+') ? FInput.Press(button) : FInput.Release(button);
    }
    // A mistyped step fails its row with the step's name instead of moving the pointer somewhere.
    if (!FSpots.contains(step)) {
        qWarning("no spot named %s", qPrintable(step));
        return false;
    }
    return FInput.MoveTo(Global(step));
}

// The three pointer tables share these columns. Their rows must stream values in this order and of
// these types, and RunPointerCase fetches them by the same names.
void TPanelTest::PointerColumns() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::MouseButtons>("buttons");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
}

// Runs the steps, then moves to the target and looks at what the panel of that
// window reported for the move: one report, as given, or none.
void TPanelTest::RunPointerCase(QWidget* window) {
    QFETCH(QString, steps);
    QFETCH(QString, target);
    QFETCH(bool, reported);
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButtons, buttons);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    // Comes before the steps, so that the input helper follows the window under test from the
    // first press on.
    FInput.Watch(window->windowHandle());
    for (const QString& step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QVERIFY2(Step(step), qPrintable(step));
    }
    // The steps move the pointer too and may have been reported; dropping those leaves just the
    // final move to be judged.
    FReports.clear();
    QVERIFY(FInput.MoveTo(Global(target)));

    // For a silent row the table's point, buttons and modifiers are not compared, so their values
    // there do not matter.
    if (!reported) {
        QCOMPARE(FReports.size(), 0);
        return;
    }
    // Exactly one: a second report for the same move fails the row as surely as a missing one.
    QCOMPARE(FReports.size(), 1);
    const TReport& report = FReports.first();
    QCOMPARE(report.Panel->window(), window);
    QCOMPARE(QPoint(report.X, report.Y), at);
    QCOMPARE(report.Shift.Buttons, buttons);
    QCOMPARE(report.Shift.Modifiers, modifiers);
}

void TPanelTest::courtPointer_data() {
    PointerColumns();
    // A filler, (0, 0), for rows that expect no report. The same point is a real expectation in
    // the top-left corner row, where reported is true.
    const QPoint none;
    const Qt::MouseButtons free = Qt::NoButton;
    const Qt::MouseButtons left = Qt::LeftButton;
    const Qt::MouseButtons right = Qt::RightButton;
    const Qt::MouseButtons middle = Qt::MiddleButton;
    const Qt::KeyboardModifiers plain = Qt::NoModifier;
    // Fixes the modifiers to none, which is why the row with Shift held is written out in full.
    auto row = [&](const char* name, const char* steps, const char* target, bool reported,
                   QPoint at, Qt::MouseButtons buttons) {
        QTest::newRow(name) << QString::fromLatin1(steps) << QString::fromLatin1(target) << reported
                            << at << buttons << plain;
    };

    // No button held: the surface reports, bevel included; the shapes' whole
    // boxes and everything outside do not.
    row("free over the surface", "", "surface", true, {150, 100}, free);
    row("free over the top-left bevel corner", "", "corner", true, {0, 0}, free);
    // The court is 300 x 200, so (299, 199) is its last pixel.
    row("free over the bottom-right bevel corner", "", "farCorner", true, {299, 199}, free);
    row("free just left of the court", "", "outside", false, none, free);
    row("free over the ball", "", "ball", false, none, free);
    // The box decides, not the circle: the pixel looks like court but belongs to the ball's
    // widget.
    row("free over the ball box's corner", "", "ballCorner", false, none, free);
    row("free over the ball box's far corner", "", "ballFarCorner", false, none, free);
    row("free over the paddle", "", "paddle", false, none, free);
    row("free over the paddle's top row", "", "paddleTop", false, none, free);
    row("free just above the paddle", "", "abovePaddle", true, {0, 119}, free);
    row("free over the paddle's bottom row", "", "paddleBottom", false, none, free);
    row("free just below the paddle", "", "belowPaddle", true, {4, 160}, free);
    row("free over the button", "", "button", false, none, free);
    row("free over the label", "", "label", false, none, free);
    row("free over the spin box", "", "spin", false, none, free);
    row("free over the background", "", "background", false, none, free);
    QTest::newRow("free with Shift held")
        << QStringLiteral("shift") << QStringLiteral("surface") << true << QPoint(150, 100) << free
        << Qt::KeyboardModifiers(Qt::ShiftModifier);

    // A left press on the surface reports everywhere until released.
    row("left from surface to above the window", "surface L+", "above", true, {130, -40}, left);
    // From the window's (-30, 100), less the court's offset (20, 10): (-50, 90). Captured points
    // are not clipped to the court and may be negative.
    row("left from surface to left of the window", "surface L+", "left", true, {-50, 90}, left);
    row("left from surface to far right", "surface L+", "farRight", true, {680, 590}, left);
    // The button's (50, 15) is (70, 255) in the window and so (50, 245) to the court, below its
    // last row 199.
    row("left from surface over the button", "surface L+", "button", true, {50, 245}, left);
    row("left from surface over the ball", "surface L+", "ball", true, {110, 60}, left);
    row("left from surface over the paddle", "surface L+", "paddle", true, {2, 140}, left);
    row("left from the bevel to above the window", "corner L+", "above", true, {130, -40}, left);
    // The second press of a double click must capture as a first one does; L2 leaves it held
    // during the move.
    row("left from surface, double click", "surface L2", "above", true, {130, -40}, left);
    // Letting go of the right button must not end the capture that the left one began.
    row("left from surface, right clicked meanwhile", "surface L+ R+ R-", "above", true, {130, -40},
        left);
    row("left from surface, right held too", "surface L+ R+", "above", true, {130, -40},
        left | right);
    row("left onto right pressed first on surface", "surface R+ L+", "above", true, {130, -40},
        left | right);
    row("left released outside, then background", "surface L+ above L-", "background", false, none,
        free);
    row("left released outside, then surface", "surface L+ above L-", "surface2", true, {200, 150},
        free);
    // The release of the left button ends the capture even though Qt itself keeps sending moves to
    // the pressed widget until the last button is up.
    row("left released, right still held", "surface L+ R+ L-", "above", false, none, right);

    // A left press on a shape holds the pointer for that shape.
    row("left from ball to surface", "ball L+", "surface", false, none, left);
    row("left from ball box's corner to surface", "ballCorner L+", "surface", false, none, left);
    row("left from paddle to surface", "paddle L+", "surface", false, none, left);
    row("left from ball to above the window", "ball L+", "above", false, none, left);
    row("left double click on ball to surface", "ball L2", "surface", false, none, left);
    // The click is over, so the ball no longer holds the pointer and the court reports as if
    // nothing had been pressed.
    row("left clicked on ball, then surface", "ball L+ L-", "surface", true, {150, 100}, free);

    // A left press elsewhere in the window silences the court until release.
    row("left from button to surface", "button L+", "surface", false, none, left);
    row("left from label to surface", "label L+", "surface", false, none, left);
    row("left from spin box to surface", "spin L+", "surface", false, none, left);
    row("left from background to surface", "background L+", "surface", false, none, left);
    // This press is one pixel left of the court, on the window's background, so it counts as a
    // press elsewhere.
    row("left from just outside to surface", "outside L+", "surface", false, none, left);
    row("left clicked on button, then surface", "button L+ L-", "surface", true, {150, 100}, free);

    // Right and middle capture nothing.
    row("right from surface to background", "surface R+", "background", false, none, right);
    row("right from surface to just outside", "surface R+", "outside", false, none, right);
    row("right from surface to above the window", "surface R+", "above", false, none, right);
    row("right from surface over the ball", "surface R+", "ball", false, none, right);
    row("right from surface over the paddle", "surface R+", "paddle", false, none, right);
    row("right from surface on the surface", "surface R+", "surface2", true, {200, 150}, right);
    // Qt would send these moves to the button that was pressed, yet the court under the pointer
    // has to report them. The same holds for the background, the ball and the middle button below.
    row("right from button to surface", "button R+", "surface", true, {150, 100}, right);
    row("right from background to surface", "background R+", "surface", true, {150, 100}, right);
    row("right from ball to surface", "ball R+", "surface", true, {150, 100}, right);
    row("middle from surface to above the window", "surface M+", "above", false, none, middle);
    row("middle from surface on the surface", "surface M+", "surface2", true, {200, 150}, middle);
    row("middle from button to surface", "button M+", "surface", true, {150, 100}, middle);
}

void TPanelTest::courtPointer() {
    RunPointerCase(FCourtWindow.get());
}

void TPanelTest::scrolledPointer_data() {
    PointerColumns();
    const Qt::MouseButtons free = Qt::NoButton;
    const Qt::MouseButtons left = Qt::LeftButton;
    auto row = [](const char* name, const char* steps, const char* target, bool reported, QPoint at,
                  Qt::MouseButtons buttons) {
        QTest::newRow(name) << QString::fromLatin1(steps) << QString::fromLatin1(target) << reported
                            << at << buttons << Qt::KeyboardModifiers();
    };
    row("free in view", "", "inView", true, {80, 70}, free);
    // The spot is within the court's rectangle but clipped away by the box, so the pointer is over
    // the window there and the court stays silent.
    row("free over the part scrolled out top left", "", "hiddenTopLeft", false, {}, free);
    row("free over the part scrolled out right", "", "hiddenRight", false, {}, free);
    row("free over the scroll bar", "", "scrollBar", false, {}, free);
    // Once captured, the clipped parts count like any other point: (5 + 40, 5 + 30) = (45, 35).
    row("left from view to the part out top left", "inView L+", "hiddenTopLeft", true, {45, 35},
        left);
    row("left from view to the part out right", "inView L+", "hiddenRight", true, {290, 80}, left);
    row("left from view to above the window", "inView L+", "aboveScrolled", true, {80, 10}, left);
    row("left from view within view", "inView L+", "inView2", true, {100, 90}, left);
    // The press falls on the window behind the clipped part, so the court does not get it and is
    // silenced as by any press elsewhere.
    row("left from the part out of view to view", "hiddenRight L+", "inView", false, {}, left);
}

void TPanelTest::scrolledPointer() {
    RunPointerCase(FScrolledWindow.get());
}

void TPanelTest::wrappedPointer_data() {
    PointerColumns();
    // Reported is fixed to true, since these rows are about the coordinates sent and not about
    // whether a report comes.
    auto row = [](const char* name, const char* steps, const char* target, QPoint at,
                  Qt::MouseButtons buttons) {
        QTest::newRow(name) << QString::fromLatin1(steps) << QString::fromLatin1(target) << true
                            << at << buttons << Qt::KeyboardModifiers();
    };
    row("largest positive x, y past 65536", "", "x32767", {32767, 514}, Qt::NoButton);
    // 32768 does not fit and turns into 32768 - 65536 = -32768, while y is 66051 - 65536 = 515:
    // both are cut to their low 16 bits.
    row("x one past, wraps to the most negative", "", "x32768", {-32768, 515}, Qt::NoButton);
    row("x further on", "", "x32900", {-32636, 564}, Qt::NoButton);
    // The point is (32800, 65970) before the cut, giving (-32736, 434). Though above the window, y
    // does not come out negative, because the court starts 66000 rows higher up.
    row("captured above the window", "x32767 L+", "aboveWrapped", {-32736, 434}, Qt::LeftButton);
}

void TPanelTest::wrappedPointer() {
    RunPointerCase(FWrappedWindow.get());
}

void TPanelTest::clickLeavesFocus_data() {
    QTest::addColumn<QString>("spot");
    QTest::newRow("court surface") << QStringLiteral("surface");
    QTest::newRow("ball") << QStringLiteral("ball");
    QTest::newRow("ball box's corner") << QStringLiteral("ballCorner");
    QTest::newRow("paddle") << QStringLiteral("paddle");
}

void TPanelTest::clickLeavesFocus() {
    QFETCH(QString, spot);
    FCourtWindow->activateWindow();
    // Qt reports a focus widget just for the active window, so without this wait the next
    // comparison could fail for reasons that have nothing to do with the court.
    QVERIFY(QTest::qWaitForWindowActive(FCourtWindow.get()));
    FButton->setFocus();
    // Makes sure the button has the focus to begin with, so the same comparison after the click
    // has a meaning.
    QCOMPARE(QApplication::focusWidget(), FButton);

    FInput.Watch(FCourtWindow->windowHandle());
    QVERIFY(FInput.MoveTo(Global(spot)));
    QVERIFY(FInput.Press(Qt::LeftButton));
    QVERIFY(FInput.Release(Qt::LeftButton));
    QCOMPARE(QApplication::focusWidget(), FButton);
}

bool TPanelTest::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FCourtWindow.get() && event->type() == QEvent::KeyPress) {
        FKeysAtWindow.append(static_cast<QKeyEvent*>(event)->key());
    }
    // The base class returns false, so the key is noted but still delivered to the window.
    return QObject::eventFilter(watched, event);
}

void TPanelTest::keysWhileFocused_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("passedOn");
    // False means the court uses the key up itself: Space, Return and Enter must not reach the
    // window behind it.
    QTest::newRow("Space") << int(Qt::Key_Space) << false;
    QTest::newRow("Return") << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false;
    QTest::newRow("a letter goes on to the window") << int(Qt::Key_A) << true;
}

void TPanelTest::keysWhileFocused() {
    QFETCH(int, key);
    QFETCH(bool, passedOn);
    FCourtWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FCourtWindow.get()));
    // Asked for in code, which works although the court's focus policy is NoFocus.
    FCourt->setFocus();
    QCOMPARE(QApplication::focusWidget(), FCourt);

    QTest::keyClick(FCourt, Qt::Key(key));
    // Relies on cleanup having emptied the list, or a key from an earlier row would count.
    QCOMPARE(FKeysAtWindow.contains(key), passedOn);
    QCOMPARE(QApplication::focusWidget(), FCourt);
}

void TPanelTest::bevel_data() {
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");
    const QColor court(166, 202, 240);
    // Must match the Dark and Light colours that bevel sets, as court must match the panel's own
    // colour there.
    const QColor shadow(10, 20, 30);
    const QColor highlight(200, 210, 220);
    // The points are logical and stay the same at both ratios. The bevel is one logical pixel
    // wide: (150, 0) is shadow and (150, 1) already court.
    for (int ratio : {1, 2}) {
        auto row = [ratio](const char* name, QPoint at, QColor expected) {
            // The ratio in the name keeps the two sets of rows apart.
            QTest::addRow("x%d %s", ratio, name) << ratio << at << expected;
        };
        row("top edge", {150, 0}, shadow);
        row("left edge", {0, 100}, shadow);
        row("bottom edge", {150, 199}, highlight);
        row("right edge", {299, 100}, highlight);
        row("inside the top edge", {150, 1}, court);
        row("inside the left edge", {1, 100}, court);
        row("inside the bottom edge", {150, 198}, court);
        row("inside the right edge", {298, 100}, court);
        row("middle", {150, 100}, court);
    }
}

// The bevel takes the palette's shadow and highlight roles, not their neighbours.
void TPanelTest::bevel() {
    QFETCH(int, ratio);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    TPanel panel;
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Dark, QColor(10, 20, 30));
    palette.setColor(QPalette::Light, QColor(200, 210, 220));
    // A colour of its own for each of the other roles set here makes a wrongly chosen one show up
    // as a mismatch.
    palette.setColor(QPalette::Shadow, QColor(1, 1, 1));
    palette.setColor(QPalette::Mid, QColor(2, 2, 2));
    palette.setColor(QPalette::Midlight, QColor(3, 3, 3));
    palette.setColor(QPalette::Button, QColor(4, 4, 4));
    palette.setColor(QPalette::Window, QColor(5, 5, 5));
    panel.setPalette(palette);
    // Differs from the Window role's (5, 5, 5), so the inner rows also show that the panel's own
    // colour fills it.
    panel.setColor(QColor(166, 202, 240));
    panel.resize(300, 200);
    const QImage picture = Render(&panel, ratio);
    QCOMPARE(LogicalPixel(picture, at, ratio), expected);
}

void TPanelTest::arrowStop_data() {
    QTest::addColumn<QVariant>("panelStop"); // invalid: as the panel is made
    QTest::addColumn<QVariant>("plainStop"); // invalid: the plain control declares nothing
    QTest::addColumn<QStringList>("ring");
    // An invalid QVariant means "leave the property alone", which differs from a valid one holding
    // false.
    const QVariant asMade;
    QTest::newRow("panel as made") << asMade << asMade << QStringList{"first", "panel", "last"};
    QTest::newRow("panel turned off") << QVariant(false) << asMade << QStringList{"first", "last"};
    // The expected ring follows the order in which arrowStop adds the controls, so "plain" stands
    // between "panel" and "last".
    QTest::newRow("plain control declared a stop")
        << asMade << QVariant(true) << QStringList{"first", "panel", "plain", "last"};
    QTest::newRow("plain control declared no stop")
        << asMade << QVariant(false) << QStringList{"first", "panel", "last"};
}

// The form's arrow keys stop at the panel, and at any control that declares itself a stop
// the same way, though Tab and clicks pass them by; a label never declares it.
void TPanelTest::arrowStop() {
    QFETCH(QVariant, panelStop);
    QFETCH(QVariant, plainStop);
    QFETCH(QStringList, ring);
    TForm form;
    const auto add = [&form](QWidget* control, const char* name) {
        // The form becomes the owner and deletes the controls when it goes out of scope.
        control->setParent(&form);
        control->setObjectName(QString::fromLatin1(name));
        return control;
    };
    add(new QPushButton, "first");
    QWidget* panel = add(new TPanel, "panel");
    QWidget* plain = add(new QWidget, "plain");
    add(new QLabel, "label");
    add(new QPushButton, "last");
    if (panelStop.isValid()) {
        // setProperty returns true only for a property the class declares, so this also checks
        // that TPanel declares it. On the plain widget it makes a dynamic property and returns
        // false, hence no check there.
        QVERIFY(panel->setProperty(TForm::ArrowStop, panelStop));
    }
    if (plainStop.isValid()) {
        plain->setProperty(TForm::ArrowStop, plainStop);
    }
    // Neither takes the focus by Tab or click, so their place in the ring has to come from the
    // property and not from the focus policy.
    QCOMPARE(panel->focusPolicy(), Qt::NoFocus);
    QCOMPARE(plain->focusPolicy(), Qt::NoFocus);

    QStringList names;
    for (const QWidget* control : form.ArrowRing()) {
        names.append(control->objectName());
    }
    // Compares order as well as membership.
    QCOMPARE(names, ring);
}

QTEST_MAIN(TPanelTest)
#include "TPanelTest.moc"
