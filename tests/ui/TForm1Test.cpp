// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "PaddleHeights.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QMenu>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The ball's corner at rest, taken from the rules. It is relative to the court, as Balle->pos()
// is, so scrollBars() can expect the same value after the contents have scrolled.
QPoint BallStart() {
    return {TRally::BallStart.Left, TRally::BallStart.Top};
}

// The ball's corner right after a serve. The serve tests compare Balle->pos() with it both to see
// that a serve took effect and, when the two differ, to see that a tick has moved the ball.
QPoint ServePoint() {
    return {TRally::ServeLeft, TRally::ServeTop};
}

} // namespace

// The real window, as the program builds it, under a real X server.
class TForm1Test : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, then init() and cleanup() around every test function and
    // every data row. A row therefore starts with a new window and can't rely on what an earlier
    // row did.
    void initTestCase();
    void init();
    void cleanup();

    void window();
    // Qt Test pairs the slots by name: components_data() fills the table, then components() runs
    // once per row. Renaming one of a pair without the other breaks the link.
    void components_data();
    void components();
    void colours();
    void fonts_data();
    void fonts();
    void accessibleNames();

    void tabOrder();
    void arrowKeys_data();
    void arrowKeys();
    void arrowKeysScrollIntoView_data();
    void arrowKeysScrollIntoView();
    void spaceAndEnter_data();
    void spaceAndEnter();
    void clicksOnTheCourtKeepTheFocus();
    void scrollBars_data();
    void scrollBars();
    void scoreBoxTakesNoInput_data();
    void scoreBoxTakesNoInput();
    void toolkitTextsInFrench();

    void serveMirrorsTheRules();
    void ticksMoveTheBall();
    void scoreIsWrittenOnlyAtReturns();
    void lostBallStopsTheTimer();
    void servePeriod();
    void servesFasterThanThePeriod();
    void pointerMovesThePaddle_data();
    void pointerMovesThePaddle();
    void pointerCapture_data();
    void pointerCapture();
    void timerFailureShowsTheErrorBox();

private:
    void ServeWithSpeed(int dx);
    static int RemainingTime(QObject* timer);
    // Input sent to the native window passes through Qt's own delivery, so focus, hit testing and
    // mouse capture decide which widget gets it. Sending to a widget would skip that. The handle
    // is null until the window has been created, which show() in init() takes care of.
    QWindow* Handle() const { return FForm->windowHandle(); }

    // Built by init() and destroyed by cleanup(). Pointers to its child widgets must not outlive
    // the test that fetched them.
    std::unique_ptr<TForm1> FForm;
};

// Runs before any TForm1 exists, so each window that init() builds finds the fonts and the
// translation already installed.
void TForm1Test::initTestCase() {
    TApplication::Initialize();
    TForm1::InstallFonts();
    TForm1::InstallTranslation();
}

void TForm1Test::init() {
    FForm = std::make_unique<TForm1>();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    FForm->activateWindow();
    // Keyboard focus belongs to the active window: hasFocus() is false for a widget in an inactive
    // one. The focus and key tests depend on this wait; if it fails, the test function isn't run.
    QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
}

void TForm1Test::cleanup() {
    // Without this, the assignment in init() would construct the next window while the old one was
    // still open.
    FForm.reset();
}

void TForm1Test::window() {
    QCOMPARE(FForm->objectName(), QStringLiteral("Form1"));
    QCOMPARE(FForm->windowTitle(), QStringLiteral("Zabrolo"));
    // Task bars show the application's title, not the caption.
    QCOMPARE(FForm->windowIconText(), TApplication::Title());
    QCOMPARE(QCoreApplication::applicationName(), TApplication::Title());
    // For a top-level window pos() includes any frame the window manager adds, while size() leaves
    // it out.
    QCOMPARE(FForm->pos(), QPoint(288, 236));
    QCOMPARE(FForm->size(), QSize(609, 457));
    // value(0) gives an invalid size when the icon is empty, so a missing icon fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(FForm->windowIcon().availableSizes().value(0), QSize(32, 32));
    // The window's pictures are read in their own formats: no image plugin is loaded for
    // them (each costs the start its library and its loading).
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    // Lists the files mapped into this process, one mapping per line, so a loaded plugin library
    // shows up by its path. Files under /proc report a size of zero, but readAll() reads on to the
    // end.
    const QByteArray mapped = maps.readAll();
    const qsizetype plugin = mapped.indexOf("/imageformats/");
    // On failure the message starts at the line holding the match: one past the last newline
    // before it. If the match is on the first line, lastIndexOf() gives -1 and the text starts at
    // 0.
    QVERIFY2(plugin < 0, mapped.mid(mapped.lastIndexOf('\n', plugin) + 1, 160).constData());
    const Qt::WindowFlags flags = FForm->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(!FForm->Timer1->enabled());
    QCOMPARE(FForm->Timer1->interval(), 10);
    // The window's font is the program's default: no other font is ever loaded for nothing.
    QCOMPARE(QApplication::font().family(), FForm->font().family());
    QCOMPARE(QApplication::font().pointSize(), FForm->font().pointSize());
}

void TForm1Test::components_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    // Relative to the parent named in the row, not to the window: the ball's (0, 168) is a place
    // on Panel1.
    QTest::addColumn<QRect>("geometry");

    QTest::newRow("court") << "Panel1"
                           << "TPanel"
                           << "ClientArea" << QRect(0, 0, 609, 400);
    QTest::newRow("ball") << "Balle"
                          << "TShape"
                          << "Panel1" << QRect(0, 168, 20, 20);
    QTest::newRow("paddle") << "Raquette"
                            << "TShape"
                            << "Panel1" << QRect(0, 336, 5, 40);
    QTest::newRow("serve") << "ButtonLancer"
                           << "TButton"
                           << "ClientArea" << QRect(16, 416, 75, 25);
    QTest::newRow("quit") << "BitBtn1"
                          << "TBitBtn"
                          << "ClientArea" << QRect(256, 416, 89, 25);
    QTest::newRow("label") << "Label1"
                           << "QLabel"
                           << "ClientArea" << QRect(440, 416, 83, 19);
    QTest::newRow("score") << "SpinEdit1"
                           << "TSpinEdit"
                           << "ClientArea" << QRect(544, 406, 49, 39);
}

void TForm1Test::components() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);

    auto* widget = FForm->findChild<QWidget*>(name);
    QVERIFY(widget);
    // The class name comes from the object's own meta-object, so a base class used in place of the
    // expected one fails here, even though findChild() accepts any QWidget.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->geometry(), geometry);
    // The client area starts at the window's top-left corner when nothing is scrolled.
    QCOMPARE(widget->parentWidget()->mapTo(FForm.get(), QPoint(0, 0)), QPoint(0, 0));
}

void TForm1Test::colours() {
    QCOMPARE(FForm->Panel1->color(), QColor(166, 202, 240));
    QCOMPARE(FForm->Balle->shape(), TShape::Circle);
    QCOMPARE(FForm->Balle->brushColor(), QColor(255, 255, 0));
    QCOMPARE(FForm->Balle->penColor(), QColor(0, 0, 0));
    QCOMPARE(FForm->Raquette->shape(), TShape::Rectangle);
    QCOMPARE(FForm->Raquette->brushColor(), QColor(255, 0, 0));
    QCOMPARE(FForm->Raquette->penColor(), QColor(0, 0, 0));
    QCOMPARE(FForm->ClientArea->palette().color(QPalette::Window), QColor(0, 0, 255));
    // A child widget fills itself with its palette's Window colour only when this is on. The
    // palette check alone would pass with the blue never painted.
    QVERIFY(FForm->ClientArea->autoFillBackground());
    QCOMPARE(FForm->Label1->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    QCOMPARE(FForm->Label1->palette().color(QPalette::Window), QColor(0, 0, 255));
    QVERIFY(FForm->Label1->autoFillBackground());
    QCOMPARE(FForm->SpinEdit1->palette().color(QPalette::Base), QColor(0, 255, 255));
    QCOMPARE(FForm->SpinEdit1->palette().color(QPalette::Text), QColor(255, 0, 0));
}

void TForm1Test::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("bold");

    QTest::newRow("window") << "Form1"
                            << "MS Sans Serif" << 8 << false;
    QTest::newRow("serve") << "ButtonLancer"
                           << "MS Sans Serif" << 8 << false;
    QTest::newRow("quit") << "BitBtn1"
                          << "MS Sans Serif" << 8 << false;
    QTest::newRow("label") << "Label1"
                           << "Arial" << 12 << true;
    QTest::newRow("score") << "SpinEdit1"
                           << "Arial" << 18 << true;
}

void TForm1Test::fonts() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pointSize);
    QFETCH(bool, bold);

    // findChild() looks only among the descendants, so the form itself needs its own branch.
    auto* widget = name == FForm->objectName() ? FForm.get() : FForm->findChild<QWidget*>(name);
    QVERIFY(widget);
    // font() tells the family that was asked for, QFontInfo below the one that was matched to it.
    // "MS Sans Serif" is thus expected here even where Liberation Sans is what gets drawn.
    QCOMPARE(widget->font().family(), family);
    QCOMPARE(widget->font().pointSize(), pointSize);
    QCOMPARE(widget->font().bold(), bold);
    // Liberation Sans stands in wherever it is installed.
    const QFontInfo actual(widget->font());
    if (QFontDatabase::families().contains(QStringLiteral("Liberation Sans"))) {
        QCOMPARE(actual.family(), QStringLiteral("Liberation Sans"));
    }
    QCOMPARE(actual.bold(), bold);
}

void TForm1Test::accessibleNames() {
    // A widget without an accessible interface yields an empty name, which fails the comparison
    // instead of crashing the test.
    const auto name = [](QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    QCOMPARE(name(FForm->SpinEdit1), QStringLiteral("Ton score:"));
    QCOMPARE(name(FForm->ButtonLancer), QStringLiteral("Lancer"));
    QCOMPARE(name(FForm->BitBtn1), QStringLiteral("Quitter"));
}

// Three presses go once round the ring and end on the serve button, so the backward walk starts
// where the forward one did. The court isn't a stop for Tab, though the arrow keys do reach it.
void TForm1Test::tabOrder() {
    // The focus may settle a little after the window turns active, so this polls instead of
    // checking once.
    QTRY_VERIFY(FForm->ButtonLancer->hasFocus());
    const QList<QWidget*> forward{FForm->BitBtn1, FForm->SpinEdit1, FForm->ButtonLancer};
    for (QWidget* next : forward) {
        QTest::keyClick(Handle(), Qt::Key_Tab);
        QVERIFY2(next->hasFocus(), qPrintable(next->objectName()));
    }
    const QList<QWidget*> backward{FForm->SpinEdit1, FForm->BitBtn1, FForm->ButtonLancer};
    for (QWidget* previous : backward) {
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift held.
        QTest::keyClick(Handle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(previous->hasFocus(), qPrintable(previous->objectName()));
    }
}

void TForm1Test::arrowKeys_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");

    struct TWalk {
        const char* Name;
        const char* From;
        Qt::Key Key;
        const char* To;
    };
    // The arrows walk a ring of ButtonLancer, BitBtn1, Panel1, SpinEdit1 and back to the start:
    // right and down go forward, left and up go back. The score box keeps all four arrows for
    // itself, so the walk can enter it but not leave it.
    const TWalk walks[] = {
        {"serve right", "ButtonLancer", Qt::Key_Right, "BitBtn1"},
        {"serve down", "ButtonLancer", Qt::Key_Down, "BitBtn1"},
        {"serve left wraps", "ButtonLancer", Qt::Key_Left, "SpinEdit1"},
        {"serve up wraps", "ButtonLancer", Qt::Key_Up, "SpinEdit1"},
        {"quit right to court", "BitBtn1", Qt::Key_Right, "Panel1"},
        {"quit left", "BitBtn1", Qt::Key_Left, "ButtonLancer"},
        {"court right", "Panel1", Qt::Key_Right, "SpinEdit1"},
        {"court up", "Panel1", Qt::Key_Up, "BitBtn1"},
        {"score keeps right", "SpinEdit1", Qt::Key_Right, "SpinEdit1"},
        {"score keeps left", "SpinEdit1", Qt::Key_Left, "SpinEdit1"},
        {"score keeps down", "SpinEdit1", Qt::Key_Down, "SpinEdit1"},
        {"score keeps up", "SpinEdit1", Qt::Key_Up, "SpinEdit1"},
    };
    // Shift and Ctrl walk as the bare arrows do; with Alt or the logo key held the
    // arrows are the system's, and the focus stays.
    struct THeld {
        const char* Name;
        Qt::KeyboardModifiers Modifiers;
        // False makes the row expect the focus to stay on From, whatever the walk's To says.
        bool Walks;
    };
    const THeld helds[] = {
        {"", Qt::NoModifier, true},
        {"keypad ", Qt::KeypadModifier, true},
        {"shift ", Qt::ShiftModifier, true},
        {"ctrl ", Qt::ControlModifier, true},
        {"shift ctrl ", Qt::ShiftModifier | Qt::ControlModifier, true},
        {"alt ", Qt::AltModifier, false},
        {"alt shift ", Qt::AltModifier | Qt::ShiftModifier, false},
        {"meta ", Qt::MetaModifier, false},
    };
    for (const THeld& held : helds) {
        for (const TWalk& walk : walks) {
            // Each walk is crossed with each set of modifiers: 12 walks × 8 sets give 96 rows.
            // "alt " and "serve right" make the row "alt serve right", which expects ButtonLancer
            // to keep the focus.
            QTest::newRow((QByteArray(held.Name) + walk.Name).constData())
                << walk.From << int(walk.Key) << int(held.Modifiers)
                << (held.Walks ? walk.To : walk.From);
        }
    }
}

void TForm1Test::arrowKeys() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);

    auto* start = FForm->findChild<QWidget*>(from);
    auto* expected = FForm->findChild<QWidget*>(to);
    start->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(start->hasFocus());
    QTest::keyClick(Handle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(expected->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
    // An arrow key sent to the score box, or on its way there, must not step the number.
    QCOMPARE(FForm->SpinEdit1->value(), 0);
}

void TForm1Test::arrowKeysScrollIntoView_data() {
    QTest::addColumn<QString>("from");
    // Puts the target out of sight at the start. In a window 300 wide, Quitter spans 256 to 345
    // and is cut off at offset 0. At the far end the offset is at least 609 - 300 = 309, so Lancer
    // (16 to 91) is gone and Quitter starts at -53 or further left.
    QTest::addColumn<bool>("scrolledToTheEnd");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    QTest::newRow("right onto Quitter")
        << "ButtonLancer" << false << int(Qt::Key_Right) << "BitBtn1";
    QTest::newRow("left wraps onto the score box")
        << "ButtonLancer" << false << int(Qt::Key_Left) << "SpinEdit1";
    QTest::newRow("court right onto the score box")
        << "Panel1" << false << int(Qt::Key_Right) << "SpinEdit1";
    QTest::newRow("left back onto Lancer")
        << "BitBtn1" << true << int(Qt::Key_Left) << "ButtonLancer";
    QTest::newRow("down onto Quitter") << "ButtonLancer" << true << int(Qt::Key_Down) << "BitBtn1";
}

void TForm1Test::arrowKeysScrollIntoView() {
    QFETCH(QString, from);
    QFETCH(bool, scrolledToTheEnd);
    QFETCH(int, key);
    QFETCH(QString, to);

    // Narrower than the court: the form scrolls its contents, and not every control shows.
    FForm->resize(300, 457);
    QTRY_VERIFY(FForm->ScrollBox->horizontalScrollBar()->isVisible());
    QScrollBar* bar = FForm->ScrollBox->horizontalScrollBar();
    auto* start = FForm->findChild<QWidget*>(from);
    auto* target = FForm->findChild<QWidget*>(to);
    start->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(start->hasFocus());
    // Set after the focus, so that any scrolling the focus change may cause doesn't decide the
    // starting offset.
    bar->setValue(scrolledToTheEnd ? bar->maximum() : 0);
    QWidget* viewport = FForm->ScrollBox->viewport();
    const auto shown = [viewport](QWidget* widget) {
        // The whole widget must lie inside the viewport; one cut off at an edge counts as not
        // shown.
        return viewport->rect().contains(
            QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size()));
    };
    // If the target were in view already, the check after the key press would prove nothing about
    // scrolling.
    QVERIFY(!shown(target));
    QTest::keyClick(Handle(), Qt::Key(key));
    QVERIFY(target->hasFocus());
    QVERIFY2(shown(target), qPrintable(QString::number(bar->value())));
}

void TForm1Test::spaceAndEnter_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("serves");
    QTest::addColumn<bool>("closes");

    // Qt tells the main Return key and the keypad's Enter apart, so both need rows.
    for (const int key : {int(Qt::Key_Space), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        const QByteArray k = QTest::toString(QKeySequence(key).toString());
        QTest::newRow("serve " + k) << "ButtonLancer" << key << true << false;
        QTest::newRow("quit " + k) << "BitBtn1" << key << false << true;
        // With the court focused, none of the three keys may reach a button: no serve, and the
        // window stays open.
        QTest::newRow("court " + k) << "Panel1" << key << false << false;
    }
}

void TForm1Test::spaceAndEnter() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, serves);
    QFETCH(bool, closes);

    auto* widget = FForm->findChild<QWidget*>(focus);
    widget->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(widget->hasFocus());
    // The focused button is drawn as the default one.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QVERIFY(button->isDefault());
    }
    QTest::keyClick(Handle(), Qt::Key(key));
    // All three effects are checked in every row, so a key that serves must not also close the
    // window, and one that closes it must not start the ball.
    QCOMPARE(FForm->Rally().Running(), serves);
    QCOMPARE(FForm->Timer1->enabled(), serves);
    QCOMPARE(FForm->isVisible(), !closes);
}

void TForm1Test::clicksOnTheCourtKeepTheFocus() {
    FForm->BitBtn1->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(FForm->BitBtn1->hasFocus());
    for (QWidget* target :
         {static_cast<QWidget*>(FForm->Panel1), static_cast<QWidget*>(FForm->Balle),
          static_cast<QWidget*>(FForm->Raquette)}) {
        // The click goes to the window, so the centre of the component is converted to window
        // coordinates first.
        const QPoint at = target->mapTo(FForm.get(), target->rect().center());
        QTest::mouseClick(Handle(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY2(FForm->BitBtn1->hasFocus(), qPrintable(target->objectName()));
    }
    // Space acts on the focused button, so the window closing shows that Quitter still works as
    // the focused control after the three clicks.
    QTest::keyClick(Handle(), Qt::Key_Space);
    QVERIFY(!FForm->isVisible());
}

void TForm1Test::scrollBars_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");

    QTest::newRow("designed") << QSize(609, 457) << false << false;
    // The score box has the lowest edge of the components: 406 + 39 = 445. At this height the
    // contents just fit.
    QTest::newRow("just low enough") << QSize(609, 445) << false << false;
    QTest::newRow("larger") << QSize(1000, 800) << false << false;
    // A bar takes room from the other direction, which may then need its own.
    QTest::newRow("narrower") << QSize(608, 457) << true << true;
    // A width of 608 is one pixel short of the court's 609, so the horizontal bar appears. At
    // height 600 there is room for it below the 445 the contents need; at 457, the row above, only
    // 12 pixels are spare and the vertical bar comes too.
    QTest::newRow("narrower, high") << QSize(608, 600) << true << false;
    // One pixel below the 445 needed calls for the vertical bar, and the width of 800 leaves room
    // for it beside the 609-wide court.
    QTest::newRow("lower, wide") << QSize(800, 444) << false << true;
    QTest::newRow("small") << QSize(300, 200) << true << true;
}

void TForm1Test::scrollBars() {
    QFETCH(QSize, size);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);

    FForm->resize(size);
    // The window system may apply a new size later than resize() returns, so the size and the bars
    // are polled.
    QTRY_COMPARE(FForm->size(), size);
    QTRY_COMPARE(FForm->ScrollBox->horizontalScrollBar()->isVisible(), horizontal);
    QTRY_COMPARE(FForm->ScrollBox->verticalScrollBar()->isVisible(), vertical);
    // Components keep their places and sizes; the court stays 609 × 400.
    QCOMPARE(FForm->Panel1->geometry(), QRect(0, 0, 609, 400));
    QCOMPARE(FForm->SpinEdit1->geometry(), QRect(544, 406, 49, 39));
    if (horizontal) {
        // Scrolling moves everything together.
        QScrollBar* bar = FForm->ScrollBox->horizontalScrollBar();
        // Measured from the viewport, not from the window: when the vertical bar shows too, the
        // viewport is narrower than the window and the range is longer by that much.
        QCOMPARE(bar->maximum(), 609 - FForm->ScrollBox->viewport()->width());
        bar->setValue(bar->maximum());
        QCOMPARE(FForm->Panel1->mapTo(FForm.get(), QPoint(0, 0)).x(), -bar->maximum());
        QCOMPARE(FForm->ButtonLancer->mapTo(FForm.get(), QPoint(0, 0)).x(), 16 - bar->maximum());
        QCOMPARE(FForm->Balle->pos(), BallStart());
    }
}

void TForm1Test::scoreBoxTakesNoInput_data() {
    QTest::addColumn<QString>("keys"); // typed in turn; "up" and "down" are the box's arrows
    // Counted over the whole row. Digits, the sign, Backspace and Delete are ignored silently; a
    // letter, Enter, the arrow keys and clicks on the box's arrows beep once each.
    QTest::addColumn<int>("beeps");

    QTest::newRow("digit") << "7" << 0;
    QTest::newRow("digits") << "42" << 0;
    QTest::newRow("sign") << "-" << 0;
    QTest::newRow("letter") << "x" << 1;
    QTest::newRow("Backspace") << "Backspace" << 0;
    QTest::newRow("Delete") << "Delete" << 0;
    QTest::newRow("Up key") << "Up" << 1;
    QTest::newRow("Down key") << "Down" << 1;
    QTest::newRow("Enter") << "Return" << 1;
    QTest::newRow("up arrow") << "up" << 1;
    QTest::newRow("down arrow") << "down" << 1;
    // Case matters: "up" is a click on the box's arrow, "Up" is the key. The 9 is silent and the
    // other two beep, which makes 2.
    QTest::newRow("digits, then arrows") << "9 up Up" << 2;
}

// The form's own score box, reached with Tab as a player does: read-only, it keeps its 0
// whatever is typed, and its arrows and arrow keys beep.
void TForm1Test::scoreBoxTakesNoInput() {
    QFETCH(QString, keys);
    QFETCH(int, beeps);

    QTRY_VERIFY(FForm->ButtonLancer->hasFocus());
    // Two Tabs lead from Lancer over Quitter to the score box.
    QTest::keyClick(Handle(), Qt::Key_Tab);
    QTest::keyClick(Handle(), Qt::Key_Tab);
    QVERIFY(FForm->SpinEdit1->hasFocus());
    QSignalSpy beeped(FForm->SpinEdit1, &TSpinEdit::beeped);
    const QRect box = FForm->SpinEdit1->geometry();
    // The box is at (544, 406) and measures 49 × 39, so right() is 592 and bottom() is 444. The
    // clicks land at (586, 415) and (586, 435). The box's geometry serves as window coordinates
    // because nothing is scrolled at the designed size.
    const QPoint upArrow(box.right() - 6, box.top() + 9);
    const QPoint downArrow(box.right() - 6, box.bottom() - 9);
    for (const QString& key : keys.split(u' ')) {
        if (key == u"up" || key == u"down") {
            QTest::mouseClick(Handle(), Qt::LeftButton, Qt::NoModifier,
                              key == u"up" ? upArrow : downArrow);
        } else if (key == u"Backspace" || key == u"Delete" || key == u"Up" || key == u"Down" ||
                   key == u"Return") {
            // The name is turned into a key by Qt's own key names, so the words in the table must
            // be ones that QKeySequence understands.
            QTest::keyClick(Handle(), Qt::Key(QKeySequence::fromString(key)[0].key()));
        } else {
            // Anything else is typed one character at a time: "42" is two key presses.
            for (const QChar c : key) {
                QTest::keyClick(Handle(), c.toLatin1());
            }
        }
    }
    QCOMPARE(FForm->SpinEdit1->text(), QStringLiteral("0"));
    QCOMPARE(FForm->SpinEdit1->value(), 0);
    QCOMPARE(beeped.count(), beeps);
    QVERIFY(FForm->SpinEdit1->hasFocus());
    // Enter in the score box must not press the serve button.
    QVERIFY(!FForm->Rally().Running());
}

// Calls the serve handler until the rules report a horizontal step of dx, since the step can
// differ between serves. The limit of 100 keeps the loop finite, and the comparison after it
// reports a speed that didn't come up. With the timer then off, a test can call Timer1Timer()
// itself and count exact ticks.
void TForm1Test::ServeWithSpeed(int dx) {
    for (int i = 0; i < 100 && FForm->Rally().DeltaX() != dx; ++i) {
        FForm->ButtonLancerClick(FForm->ButtonLancer);
    }
    QCOMPARE(FForm->Rally().DeltaX(), dx);
    FForm->Timer1->setEnabled(false); // the test plays the ticks itself
}

// Asks the event dispatcher what is really scheduled instead of trusting the component's
// enabled(). The result is the milliseconds to the next tick, or -1 when the object has no timer
// registered, so a running timer gives 0 or more.
int TForm1Test::RemainingTime(QObject* timer) {
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(timer);
    if (timers.isEmpty()) {
        return -1;
    }
    return QAbstractEventDispatcher::instance()->remainingTime(timers.first().timerId);
}

void TForm1Test::toolkitTextsInFrench() {
    // The score box's context menu is the toolkit's own, and speaks the game's language.
    QStringList entries;
    // Queued before the menu opens, because sendEvent() below doesn't return while the menu is up.
    // The menu's own event loop runs this function, which may use entries by reference since the
    // test is still waiting in that call.
    QTimer::singleShot(0, this, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                // Drops the mnemonic marker and whatever follows a tab, which is the shortcut:
                // "&Copier\tCtrl+C" would become "Copier".
                entries.append(
                    action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
            }
        }
        // Ends the menu's event loop and lets the test go on.
        menu->close();
    });
    const QPoint inside(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside,
                            FForm->SpinEdit1->mapToGlobal(inside));
    QApplication::sendEvent(FForm->SpinEdit1, &event);
    QCOMPARE(entries, (QStringList{QStringLiteral("Copier"), QString::fromUtf8("Tout sélectionner"),
                                   QStringLiteral("Augmenter"), QStringLiteral("Diminuer")}));
}

void TForm1Test::serveMirrorsTheRules() {
    QTest::mouseClick(FForm->ButtonLancer, Qt::LeftButton);
    QVERIFY(FForm->Rally().Running());
    QCOMPARE(FForm->SpinEdit1->value(), 0);
    QCOMPARE(FForm->SpinEdit1->text(), QStringLiteral("0"));
    // Checked straight after the click: the timer is on from here, and a wait before this line
    // would let a tick move the ball.
    QCOMPARE(FForm->Balle->pos(), ServePoint());
    QVERIFY(FForm->Timer1->enabled());
    QCOMPARE(FForm->Raquette->pos(), QPoint(TRally::PaddleStart.Left, TRally::PaddleStart.Top));
}

void TForm1Test::ticksMoveTheBall() {
    QTest::mouseClick(FForm->ButtonLancer, Qt::LeftButton);
    // Real ticks: the ball leaves the serve point and always stands where the rules say.
    QTRY_VERIFY(FForm->Balle->x() > TRally::ServeLeft + 5 * FForm->Rally().DeltaX());
    for (int i = 0; i < 5; ++i) {
        // Longer than the timer's 10 ms period, so ticks can fall between the checks. The position
        // is then read from the widget and from the rules with no event handling in between.
        QTest::qWait(15);
        QCOMPARE(FForm->Balle->pos(),
                 QPoint(FForm->Rally().Balle().Left, FForm->Rally().Balle().Top));
    }
}

// Plays 40 ticks by hand and compares the number of valueChanged signals with the number of score
// changes in the rules. After the first return both must be 1 and stay so until the second; a tick
// that rewrote the box with a new value in between would break the match.
void TForm1Test::scoreIsWrittenOnlyAtReturns() {
    ServeWithSpeed(3);
    FForm->Panel1MouseMove(FForm->Panel1, {}, 2, LevelWith(TRally::ServeTop)); // the ball shuttles
    QSignalSpy writes(FForm->SpinEdit1, &TSpinEdit::valueChanged);
    int returns = 0;
    for (int i = 0; i < 40; ++i) {
        // Read before the tick, because the handler plays the rules forward and the old score is
        // gone afterwards.
        const int before = FForm->Rally().Score();
        FForm->Timer1Timer(FForm->Timer1);
        if (FForm->Rally().Score() != before) {
            ++returns;
            QCOMPARE(FForm->SpinEdit1->value(), FForm->Rally().Score());
        }
        QCOMPARE(writes.count(), returns);
        QCOMPARE(FForm->Balle->pos(),
                 QPoint(FForm->Rally().Balle().Left, FForm->Rally().Balle().Top));
    }
    // Without any return the loop would pass with both counts at 0 and say nothing about when the
    // score is written.
    QVERIFY(returns >= 2);
}

void TForm1Test::lostBallStopsTheTimer() {
    QTest::mouseClick(FForm->ButtonLancer, Qt::LeftButton);
    FForm->Panel1MouseMove(FForm->Panel1, {}, 2, OutOfReach);
    // The ball crosses the court on real ticks here, so the limit is raised from the 5 seconds
    // QTRY_VERIFY allows by default.
    QTRY_VERIFY_WITH_TIMEOUT(!FForm->Rally().Running(), 20000);
    QVERIFY(!FForm->Timer1->enabled());
    // No timer is registered any more, so the off state holds in the event dispatcher and not just
    // in the property.
    QCOMPARE(RemainingTime(FForm->Timer1), -1);
    const QPoint stopped = FForm->Balle->pos();
    QVERIFY(stopped.x() < TRally::MissLine);
    QCOMPARE(stopped, QPoint(FForm->Rally().Balle().Left, FForm->Rally().Balle().Top));
    // Five periods of 10 ms: a tick still on its way would have moved the ball by then.
    QTest::qWait(50);
    QCOMPARE(FForm->Balle->pos(), stopped);
    // The paddle still follows, and the score box keeps the count.
    FForm->Panel1MouseMove(FForm->Panel1, {}, 2, 100);
    QCOMPARE(FForm->Raquette->pos(), QPoint(0, 100));
}

void TForm1Test::servePeriod() {
    // A long period makes the remaining time easy to tell apart from the small delays of the test
    // itself.
    FForm->Timer1->setInterval(1000);
    QTest::mouseClick(FForm->ButtonLancer, Qt::LeftButton);
    // From off, the first tick falls due one whole period after the serve.
    QVERIFY(RemainingTime(FForm->Timer1) > 500);
    QTest::qWait(200);
    const int before = RemainingTime(FForm->Timer1);
    // 200 ms of the 1000 have passed, so at most 800 are left.
    QVERIFY(before >= 0 && before <= 800);
    // A serve during play keeps the period running: no restart, no pause.
    QTest::mouseClick(FForm->ButtonLancer, Qt::LeftButton);
    QVERIFY(FForm->Timer1->enabled());
    QCOMPARE(FForm->Balle->pos(), ServePoint());
    const int after = RemainingTime(FForm->Timer1);
    // A restart would put the remaining time back near 1000, above the value read before the
    // serve; a stopped timer would give -1.
    QVERIFY2(after >= 0 && after <= before, qPrintable(QString::number(after)));
}

// Serves coming faster than the period, for a few periods: the ticks keep their pace, so
// the ball is seen to leave the serve point between serves. A period started afresh at
// each serve would never run out, and the ball would never move.
void TForm1Test::servesFasterThanThePeriod() {
    const int period = 200;
    FForm->Timer1->setInterval(period);
    QElapsedTimer clock;
    clock.start();
    int serves = 0;
    int moved = 0;
    // Runs for 6 × 200 = 1200 ms with a serve about every 40 ms, so roughly one wait in five
    // should contain a tick.
    while (clock.elapsed() < 6 * period) {
        QTest::mouseClick(FForm->ButtonLancer, Qt::LeftButton);
        ++serves;
        // The serve puts the ball back, so a move counted below happened during this round's wait.
        QCOMPARE(FForm->Balle->pos(), ServePoint());
        QTest::qWait(period / 5);
        if (FForm->Balle->pos() != ServePoint()) {
            ++moved;
        }
    }
    QVERIFY(FForm->Timer1->enabled());
    // Around six ticks are due; asking for two leaves room for a slow machine, while a period
    // restarted by each serve would give none.
    QVERIFY2(moved >= 2, qPrintable(QStringLiteral("the ball left the serve point after %1 of %2 "
                                                   "serves in %3 ms")
                                        .arg(moved)
                                        .arg(serves)
                                        .arg(clock.elapsed())));
}

void TForm1Test::pointerMovesThePaddle_data() {
    QTest::addColumn<int>("y");
    QTest::newRow("inside") << 120;
    QTest::newRow("top") << 0;
    QTest::newRow("negative") << -25;
    QTest::newRow("below the court") << 1500;
    QTest::newRow("16-bit low") << -32768;
    QTest::newRow("16-bit high") << 32767;
}

void TForm1Test::pointerMovesThePaddle() {
    QFETCH(int, y);
    // The signal is emitted directly, which allows heights no real pointer could reach in this
    // window. The height travels as a 16-bit number, and the rows end at that type's limits,
    // -32768 and 32767.
    emit FForm->Panel1->mouseMoved({Qt::NoButton, Qt::NoModifier}, 300, qint16(y));
    // The paddle's top takes the height unchanged: -25 and 1500 are not pulled back into the
    // 400-high court.
    QCOMPARE(FForm->Rally().Raquette().Top, y);
    QCOMPARE(FForm->Raquette->pos(), QPoint(0, y));
    // Moving the paddle before a serve must not start play.
    QVERIFY(!FForm->Rally().Running());
}

void TForm1Test::pointerCapture_data() {
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<int>("button");
    // In window coordinates, like pressAt, and it may lie outside the window. A left press keeps
    // the moves with the component it began on; with the right or middle button, the component
    // under the pointer gets them.
    QTest::addColumn<QPoint>("moveTo");
    QTest::addColumn<int>("top"); // the paddle's top after the move; it starts at 100

    // Each point lies on its component: (10, 178) is the middle of the 20 × 20 ball at (0, 168),
    // and (2, 120) is on the paddle, which covers 100 to 139 once its top is at 100. The
    // background point is below the court, between Lancer's right edge at 91 and Quitter's left
    // edge at 256.
    const QPoint court(300, 100), ball(10, 178), paddle(2, 120), lancer(53, 428), label(480, 425),
        background(200, 430);
    // The court holds the pointer after a left press, so the paddle follows it even above the
    // window, to -50.
    QTest::newRow("left on court, above the window")
        << court << int(Qt::LeftButton) << QPoint(300, -50) << -50;
    QTest::newRow("left on court, far below")
        << court << int(Qt::LeftButton) << QPoint(900, 900) << 900;
    QTest::newRow("left on ball") << ball << int(Qt::LeftButton) << QPoint(300, 250) << 100;
    QTest::newRow("left on paddle") << paddle << int(Qt::LeftButton) << QPoint(300, 250) << 100;
    // The move ends over the court, but the button holds the pointer, so the paddle stays at 100.
    QTest::newRow("left on Lancer, across the court")
        << lancer << int(Qt::LeftButton) << QPoint(300, 250) << 100;
    QTest::newRow("left on label, across the court")
        << label << int(Qt::LeftButton) << QPoint(300, 250) << 100;
    QTest::newRow("right on court, out of it")
        << court << int(Qt::RightButton) << QPoint(300, -50) << 100;
    QTest::newRow("right on court, over it")
        << court << int(Qt::RightButton) << QPoint(300, 250) << 250;
    // The ball covers this spot of the court and gets the move instead, so the paddle doesn't go
    // to 178.
    QTest::newRow("right on court, over the ball")
        << court << int(Qt::RightButton) << QPoint(10, 178) << 100;
    QTest::newRow("middle on court, out of it")
        << court << int(Qt::MiddleButton) << QPoint(300, 430) << 100;
    QTest::newRow("right on background, over the court")
        << background << int(Qt::RightButton) << QPoint(300, 250) << 250;
}

void TForm1Test::pointerCapture() {
    QFETCH(QPoint, pressAt);
    QFETCH(int, button);
    QFETCH(QPoint, moveTo);
    QFETCH(int, top);

    // Brings the paddle's top to 100, the height that rows without movement expect and that the
    // press on the paddle needs.
    QTest::mouseMove(Handle(), QPoint(300, 100));
    QCOMPARE(FForm->Raquette->y(), 100);
    const auto pressed = Qt::MouseButton(button);
    QTest::mousePress(Handle(), pressed, Qt::NoModifier, pressAt);
    QTest::mouseMove(Handle(), moveTo);
    QCOMPARE(FForm->Raquette->y(), top);
    QCOMPARE(FForm->Rally().Raquette().Top, top);
    // Ends the press, so no button is still held when the next row begins.
    QTest::mouseRelease(Handle(), pressed, Qt::NoModifier, moveTo);
}

void TForm1Test::timerFailureShowsTheErrorBox() {
    FForm->Timer1->setInterval(-1); // no timer can run with it
    // Two failing serves in a row show that the error comes up again each time, not just at the
    // first attempt.
    for (int serve = 0; serve < 2; ++serve) {
        QString title, text;
        // These keep their empty values if no box appears, and the comparisons after the click
        // then fail.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton*> buttons;
        // Queued before the click, because the modal box keeps mouseClick() from returning until
        // it is dismissed. The box's event loop runs this function, which copies what it shows and
        // then presses OK.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = box->buttons();
            QCOMPARE(box->standardButtons(), QMessageBox::Ok);
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(FForm->ButtonLancer, Qt::LeftButton);
        QCOMPARE(title, TApplication::Title());
        QCOMPARE(text, QStringLiteral("Not enough timers available."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons.size(), 1);
        // The serve's other effects stand, the timer stays off, and the next serve tries again.
        QCOMPARE(FForm->SpinEdit1->value(), 0);
        QCOMPARE(FForm->Balle->pos(), ServePoint());
        QVERIFY(!FForm->Timer1->enabled());
        QVERIFY(FForm->isVisible());
    }
    // With a usable interval again, an ordinary serve must start the timer: the earlier failures
    // leave nothing behind that blocks it.
    FForm->Timer1->setInterval(10);
    QTest::mouseClick(FForm->ButtonLancer, Qt::LeftButton);
    QVERIFY(FForm->Timer1->enabled());
    QTRY_VERIFY(FForm->Balle->pos() != ServePoint());
}

// Creates the QApplication before initTestCase() runs, then the slots of the class. The .moc file
// is included below because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TForm1Test)
#include "TForm1Test.moc"
