// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TSpinEdit.h"

#include "TAccessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyleOptionSpinBox>
#include <QTest>

#include <climits>
#include <cmath>
#include <memory>

namespace {

// Lets the tests read what the box hands its style for painting.
class TProbeSpinEdit : public TSpinEdit {
public:
    using TSpinEdit::TSpinEdit;
    // initStyleOption() is protected, hence the subclass. The option is filled anew on each call,
    // so it shows the state at that moment.
    QStyleOptionSpinBox Option() const {
        QStyleOptionSpinBox option;
        initStyleOption(&option);
        return option;
    }
    // Asks the current style where a part lies, in the box's own coordinates, so that clicks hit
    // the arrows whatever the style's layout.
    QRect RectOf(QStyle::SubControl control) const {
        const QStyleOptionSpinBox opt = Option();
        return style()->subControlRect(QStyle::CC_SpinBox, &opt, control, this);
    }
    // Sunken stands for an arrow being held down; holdingAnArrowRepeats() uses it to see when the
    // hold has ended.
    bool PressedLook() const { return Option().state & QStyle::State_Sunken; }
};

// The box as a form holds it, between two other focusable fields.
struct TBoxWindow {
    // Must stay the first member: members are initialised in order, and the three fields take its
    // address as their parent. It also deletes them, so the pointers are not to be deleted.
    QWidget Window;
    QLineEdit* Before = new QLineEdit(&Window);
    TProbeSpinEdit* Box = new TProbeSpinEdit(&Window);
    QLineEdit* After = new QLineEdit(&Window);

    TBoxWindow() {
        Window.resize(300, 100);
        Before->setGeometry(5, 5, 60, 25);
        // At 49 pixels wide with a bold 18-point font, the box is too narrow for long numbers. The
        // tests for cut digits depend on that.
        Box->setGeometry(100, 5, 49, 39);
        After->setGeometry(200, 5, 60, 25);
        QFont font("Arial", 18);
        font.setBold(true);
        Box->setFont(font);
        QPalette palette = Box->palette();
        // Red text on aqua differs strongly in every colour channel, which lets
        // digitsRunUpToTheArrows() tell ink from background.
        palette.setColor(QPalette::Base, QColor(0, 255, 255));
        palette.setColor(QPalette::Text, QColor(255, 0, 0));
        Box->setPalette(palette);
        // Read-only is the starting state for every test that uses this form; those about editing
        // switch it off themselves.
        Box->setReadOnly(true);
        // Fixes the decimal separator to a point whatever the machine's locale. keys() sets
        // another locale where a row asks for one.
        Box->setLocale(QLocale::c());
    }
    // Waits for activation, not just for display, since a widget has keyboard focus only in the
    // active window. Callers must check the result.
    bool Show() {
        Window.show();
        return QTest::qWaitForWindowActive(&Window);
    }
};

const QColor Aqua(0, 255, 255);

} // namespace

class TSpinEditTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startsAtZero();
    void showsEveryValueUnchanged_data();
    void showsEveryValueUnchanged();
    void clampsToDifferingBounds_data();
    void clampsToDifferingBounds();
    void newBoundsClampTheValue();
    void sameValueDoesNothing();
    void settingValueLaysNothingOut();
    void readOnlyArrowsLookLive();
    void keys_data();
    void keys();
    void arrowKeysStayWithTheBox_data();
    void arrowKeysStayWithTheBox();
    void wheelChangesNothing();
    void arrowClicks_data();
    void arrowClicks();
    void repeatTimingKeepsTheApplicationLook();
    void holdingAnArrowRepeats_data();
    void holdingAnArrowRepeats();
    void selectionOnFocus_data();
    void selectionOnFocus();
    void digitsRunUpToTheArrows_data();
    void digitsRunUpToTheArrows();
    void editableSteps_data();
    void editableSteps();
    void editableTyping_data();
    void editableTyping();
    void accessibleValueIsTheNumber_data();
    void accessibleValueIsTheNumber();
    void accessibleWrites_data();
    void accessibleWrites();
    void accessibleBounds_data();
    void accessibleBounds();
    void accessibleTextFollowsTheField();
};

// Qt Test calls this once before the other tests, so the hook is in place before any accessible
// interface is asked for.
void TSpinEditTest::initTestCase() {
    // As the program does at its start: the box answers assistive technology as ours.
    TAccessibility::Install();
}

void TSpinEditTest::startsAtZero() {
    TSpinEdit box;
    QCOMPARE(box.value(), 0);
    QCOMPARE(box.text(), QStringLiteral("0"));
    // Equal bounds mean no bounds, so a new box with 0 and 0 takes any int. Many tests below rely
    // on this and set no range.
    QCOMPARE(box.minValue(), 0);
    QCOMPARE(box.maxValue(), 0);
    QCOMPARE(box.increment(), 1);
}

void TSpinEditTest::showsEveryValueUnchanged_data() {
    // Used for both the minimum and the maximum, so the two are equal in each row.
    QTest::addColumn<int>("bound");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one") << 0 << 1 << "1";
    QTest::newRow("minus one") << 0 << -1 << "-1";
    QTest::newRow("large") << 0 << 123456789 << "123456789";
    // The two ends of int check that neither the number nor its text is shortened or wrapped.
    QTest::newRow("lowest") << 0 << INT_MIN << "-2147483648";
    QTest::newRow("highest") << 0 << INT_MAX << "2147483647";
    // With both bounds at 50, a value of -7 must stay -7 and not be pulled to 50.
    QTest::newRow("equal bounds elsewhere") << 50 << -7 << "-7";
}

void TSpinEditTest::showsEveryValueUnchanged() {
    QFETCH(int, bound);
    QFETCH(int, value);
    QFETCH(QString, shown);
    TSpinEdit box;
    box.setMinValue(bound);
    box.setMaxValue(bound);
    // Created after both bounds are set. In the row with 50 the minimum is briefly 50 while the
    // maximum is still 0, and nothing that happens then should be counted.
    QSignalSpy changes(&box, &TSpinEdit::valueChanged);
    box.setValue(value);
    QCOMPARE(box.value(), value);
    QCOMPARE(box.text(), shown);
    // Reads the value by its property name as well, the way code that knows only QObject would.
    QCOMPARE(box.property("value").toInt(), value);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toInt(), value);
}

void TSpinEditTest::clampsToDifferingBounds_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    // The bounds are -3 and 9. The rows take each bound itself, the number just past it and the
    // far end of int on that side.
    QTest::newRow("inside") << 5 << 5;
    QTest::newRow("minimum") << -3 << -3;
    QTest::newRow("maximum") << 9 << 9;
    QTest::newRow("below") << -4 << -3;
    QTest::newRow("above") << 10 << 9;
    QTest::newRow("lowest") << INT_MIN << -3;
    QTest::newRow("highest") << INT_MAX << 9;
}

void TSpinEditTest::clampsToDifferingBounds() {
    QFETCH(int, value);
    QFETCH(int, expected);
    TSpinEdit box;
    box.setMinValue(-3);
    box.setMaxValue(9);
    box.setValue(value);
    QCOMPARE(box.value(), expected);
    QCOMPARE(box.text(), QString::number(expected));
}

void TSpinEditTest::newBoundsClampTheValue() {
    TSpinEdit box;
    // The bounds are still 0 and 0, so 50 is kept.
    box.setValue(50);
    QSignalSpy changes(&box, &TSpinEdit::valueChanged);
    // The bounds now differ, 0 to 10, so 50 drops to 10 at once. This is the first of the two
    // changes counted at the end.
    box.setMaxValue(10);
    QCOMPARE(box.value(), 10);
    QCOMPARE(box.text(), QStringLiteral("10"));
    box.setMinValue(-5);
    box.setMaxValue(-5); // equal again: no bounds, the value stays
    QCOMPARE(box.value(), 10);
    // The range becomes -5 to -1, so 10 drops to -1, the second change. Making the bounds equal
    // just before must not have signalled anything.
    box.setMaxValue(-1);
    QCOMPARE(box.value(), -1);
    QCOMPARE(changes.count(), 2);
}

void TSpinEditTest::sameValueDoesNothing() {
    TSpinEdit box;
    box.setValue(17);
    QSignalSpy changes(&box, &TSpinEdit::valueChanged);
    // The field inside the box is watched too, because a text that is rewritten need not show up
    // as a change of value.
    QSignalSpy texts(box.findChild<QLineEdit*>(), &QLineEdit::textChanged);
    box.setValue(17);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(texts.count(), 0);
    QCOMPARE(box.text(), QStringLiteral("17"));
}

namespace {
// Installed on both the window and the box, so one count covers a layout request to either.
class TLayoutRequestCounter : public QObject {
public:
    int Count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) {
            ++Count;
        }
        // False lets the event go on to its widget, so counting does not alter how the form
        // behaves.
        return false;
    }
};
} // namespace

void TSpinEditTest::settingValueLaysNothingOut() {
    TBoxWindow form;
    QVERIFY(form.Show());
    // Showing the window may itself post layout requests. They are worked off before the counter
    // is installed.
    QCoreApplication::processEvents();
    TLayoutRequestCounter counter;
    form.Window.installEventFilter(&counter);
    form.Box->installEventFilter(&counter);
    const QRect geometry = form.Box->geometry();
    // Goes through 1, 10, 100 and on to 1000000, so the text grows from one to seven digits. A box
    // that fitted itself to its text would ask for a new layout on the way.
    for (int value = 1; value <= 1000000; value *= 10) {
        form.Box->setValue(value);
    }
    // Layout requests are posted, not sent at once, so they would reach the counter only now.
    QCoreApplication::processEvents();
    QCOMPARE(counter.Count, 0);
    QCOMPARE(form.Box->geometry(), geometry);
}

void TSpinEditTest::readOnlyArrowsLookLive() {
    TProbeSpinEdit box;
    box.setReadOnly(true);
    const QStyleOptionSpinBox option = box.Option();
    // Qt's own spin boxes report no possible step when read-only, and styles then grey the arrows.
    // This box has to report both steps although it is read-only and its bounds are equal.
    QVERIFY(option.stepEnabled & QAbstractSpinBox::StepUpEnabled);
    QVERIFY(option.stepEnabled & QAbstractSpinBox::StepDownEnabled);
    QVERIFY(option.subControls & QStyle::SC_SpinBoxUp);
    QVERIFY(option.subControls & QStyle::SC_SpinBoxDown);
}

void TSpinEditTest::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("repeats"); // further presses the keyboard repeats
    // The total over all presses of the row, the first and the repeated ones together.
    QTest::addColumn<int>("beeps");
    const Qt::KeyboardModifiers none;
    // The box is read-only in all these rows: a beep means the key was refused aloud, 0 that it
    // passed in silence. The value stays 42 either way.
    QTest::newRow("Up") << int(Qt::Key_Up) << none << "C" << 0 << 1;
    QTest::newRow("Down") << int(Qt::Key_Down) << none << "C" << 0 << 1;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "C"
                           << 0 << 1;
    QTest::newRow("Return") << int(Qt::Key_Return) << none << "C" << 0 << 1;
    QTest::newRow("letter") << int(Qt::Key_A) << none << "C" << 0 << 1;
    QTest::newRow("capital") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "C"
                             << 0 << 1;
    QTest::newRow("space") << int(Qt::Key_Space) << none << "C" << 0 << 1;
    QTest::newRow("star") << int(Qt::Key_Asterisk) << none << "C" << 0 << 1;
    // The separator of the box's own locale is silent and the other one beeps: the point in C, the
    // comma in German. These four rows belong together.
    QTest::newRow("point, C") << int(Qt::Key_Period) << none << "C" << 0 << 0;
    QTest::newRow("comma, C") << int(Qt::Key_Comma) << none << "C" << 0 << 1;
    QTest::newRow("comma, German") << int(Qt::Key_Comma) << none << "de_DE" << 0 << 0;
    QTest::newRow("point, German") << int(Qt::Key_Period) << none << "de_DE" << 0 << 1;
    QTest::newRow("digit 0") << int(Qt::Key_0) << none << "C" << 0 << 0;
    QTest::newRow("digit 7") << int(Qt::Key_7) << none << "C" << 0 << 0;
    QTest::newRow("plus") << int(Qt::Key_Plus) << none << "C" << 0 << 0;
    QTest::newRow("minus") << int(Qt::Key_Minus) << none << "C" << 0 << 0;
    // Editing keys are silent but must not remove a digit either.
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "C" << 0 << 0;
    QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "C" << 0 << 0;
    QTest::newRow("PageUp") << int(Qt::Key_PageUp) << none << "C" << 0 << 0;
    QTest::newRow("PageDown") << int(Qt::Key_PageDown) << none << "C" << 0 << 0;
    // Three repeats after the first press make four presses, each with its own beep.
    QTest::newRow("Up held") << int(Qt::Key_Up) << none << "C" << 3 << 4;
    QTest::newRow("Down held") << int(Qt::Key_Down) << none << "C" << 3 << 4;
    QTest::newRow("letter held") << int(Qt::Key_X) << none << "C" << 2 << 3;
    QTest::newRow("digit held") << int(Qt::Key_5) << none << "C" << 2 << 0;
    // With Ctrl the letter is a command and not typed text, so it does not beep as the plain
    // letter does.
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier) << "C"
                            << 0 << 0;
}

void TSpinEditTest::keys() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, locale);
    QFETCH(int, repeats);
    QFETCH(int, beeps);
    TBoxWindow form;
    form.Box->setLocale(QLocale(locale));
    form.Box->setValue(42);
    QVERIFY(form.Show());
    form.Box->setFocus(Qt::OtherFocusReason);
    QVERIFY(form.Box->hasFocus());
    // Both spies start after the value and the focus are set, so they record only what the key
    // causes.
    QSignalSpy beeped(form.Box, &TSpinEdit::beeped);
    QSignalSpy changes(form.Box, &TSpinEdit::valueChanged);
    // keyClick() sends one press and one release and cannot mark a press as repeated, so held keys
    // are built by hand.
    if (repeats == 0) {
        QTest::keyClick(form.Box, Qt::Key(key), modifiers);
    } else {
        // keyToAscii() gives 0 for a key without a character, and such a key is sent with empty
        // text.
        const QString text = QTest::keyToAscii(Qt::Key(key))
                                 ? QString(QChar(QTest::keyToAscii(Qt::Key(key))))
                                 : QString();
        // Runs repeats + 1 times and marks every press but the first as auto-repeated: with 3
        // repeats, i goes from 0 to 3, which makes four presses.
        for (int i = 0; i <= repeats; ++i) {
            QKeyEvent press(QEvent::KeyPress, key, modifiers, text, i > 0);
            QApplication::sendEvent(form.Box, &press);
        }
        // A held key is released just once, after the last repeat.
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text, false);
        QApplication::sendEvent(form.Box, &release);
    }
    QCOMPARE(beeped.count(), beeps);
    QCOMPARE(form.Box->value(), 42);
    QCOMPARE(form.Box->text(), QStringLiteral("42"));
    QCOMPARE(changes.count(), 0);
}

void TSpinEditTest::arrowKeysStayWithTheBox_data() {
    QTest::addColumn<int>("key");
    // Cursor positions in the text "12345": 0 is before the first digit, 5 after the last.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("Left") << int(Qt::Key_Left) << 3 << 2;
    QTest::newRow("Right") << int(Qt::Key_Right) << 3 << 4;
    // At either end the cursor cannot move, yet the key must still be accepted, or it would go on
    // to the form and move the focus.
    QTest::newRow("Left at the start") << int(Qt::Key_Left) << 0 << 0;
    QTest::newRow("Right at the end") << int(Qt::Key_Right) << 5 << 5;
    // Up and Down neither move the cursor nor step the read-only value.
    QTest::newRow("Up") << int(Qt::Key_Up) << 3 << 3;
    QTest::newRow("Down") << int(Qt::Key_Down) << 3 << 3;
}

// The form moves the focus with arrow keys that reach it, so the box must keep them.
void TSpinEditTest::arrowKeysStayWithTheBox() {
    QFETCH(int, key);
    QFETCH(int, from);
    QFETCH(int, to);
    TBoxWindow form;
    form.Box->setValue(12345);
    QVERIFY(form.Show());
    form.Box->setFocus(Qt::OtherFocusReason);
    QLineEdit* edit = form.Box->findChild<QLineEdit*>();
    // Set after the focus, because gaining the focus selects the whole number and would undo an
    // earlier cursor position.
    edit->setCursorPosition(from);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // A new key event starts out accepted. Ignoring it first means that the check below holds only
    // if a widget really took the key.
    press.ignore();
    QApplication::sendEvent(form.Box, &press);
    QVERIFY(press.isAccepted());
    QCOMPARE(edit->cursorPosition(), to);
    QCOMPARE(form.Box->value(), 12345);
}

void TSpinEditTest::wheelChangesNothing() {
    TBoxWindow form;
    form.Box->setValue(42);
    QVERIFY(form.Show());
    QSignalSpy beeped(form.Box, &TSpinEdit::beeped);
    const QPointF at = QRectF(form.Box->rect()).center();
    // A delta of 120 is one notch of an ordinary wheel, so this turns it by one and by three
    // notches each way.
    for (int delta : {120, -120, 360, -360}) {
        QWheelEvent wheel(at, form.Box->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.Box, &wheel);
    }
    QCOMPARE(form.Box->value(), 42);
    QCOMPARE(form.Box->text(), QStringLiteral("42"));
    // Unlike a click on an arrow, the refused wheel is silent.
    QCOMPARE(beeped.count(), 0);
}

void TSpinEditTest::arrowClicks_data() {
    QTest::addColumn<QStyle::SubControl>("arrow");
    QTest::addColumn<bool>("focusedBefore");
    // The focus starts either in the field before the box or in the box itself; the outcome must
    // be the same.
    QTest::newRow("up") << QStyle::SC_SpinBoxUp << false;
    QTest::newRow("down") << QStyle::SC_SpinBoxDown << false;
    QTest::newRow("up, already focused") << QStyle::SC_SpinBoxUp << true;
    QTest::newRow("down, already focused") << QStyle::SC_SpinBoxDown << true;
}

void TSpinEditTest::arrowClicks() {
    QFETCH(QStyle::SubControl, arrow);
    QFETCH(bool, focusedBefore);
    TBoxWindow form;
    form.Box->setValue(42);
    QVERIFY(form.Show());
    (focusedBefore ? static_cast<QWidget*>(form.Box) : form.Before)->setFocus();
    QSignalSpy beeped(form.Box, &TSpinEdit::beeped);
    QSignalSpy changes(form.Box, &TSpinEdit::valueChanged);
    QTest::mouseClick(form.Box, Qt::LeftButton, {}, form.Box->RectOf(arrow).center());
    // The press and the release follow each other at once, too fast for a repeat, so exactly one
    // beep is due.
    QCOMPARE(beeped.count(), 1);
    QCOMPARE(form.Box->value(), 42);
    QCOMPARE(form.Box->text(), QStringLiteral("42"));
    QCOMPARE(changes.count(), 0);
    QVERIFY(form.Box->hasFocus());
    // A click on an arrow selects the whole number even if the box already had the focus.
    QCOMPARE(form.Box->findChild<QLineEdit*>()->selectedText(), QStringLiteral("42"));
}

void TSpinEditTest::repeatTimingKeepsTheApplicationLook() {
    TSpinEdit box;
    QStyle* style = box.style();
    // The box is passed along, as the style of this one widget is meant: 400 ms until the first
    // repeat, then 100 ms between repeats.
    QCOMPARE(style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold, nullptr, &box), 400);
    QCOMPARE(style->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate, nullptr, &box), 100);
    auto* proxy = qobject_cast<QProxyStyle*>(style);
    QVERIFY(proxy);
    // Compared by name and not by pointer: a QProxyStyle owns its base style, so the base need not
    // be the application's own object.
    QCOMPARE(proxy->baseStyle()->name(), QApplication::style()->name());
    // The application's own style is left as it was.
    QVERIFY(QApplication::style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate) != 100 ||
            QApplication::style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold) != 400);
}

void TSpinEditTest::holdingAnArrowRepeats_data() {
    QTest::addColumn<QStyle::SubControl>("arrow");
    // The sign says where the pointer goes after that many beeps: above 0 onto the text, below 0
    // onto the other arrow. With -3 it waits for three beeps and then moves to the other arrow.
    QTest::addColumn<int>("beepsBeforeLeaving"); // 0: released on the arrow
    QTest::newRow("up, released") << QStyle::SC_SpinBoxUp << 0;
    QTest::newRow("down, released") << QStyle::SC_SpinBoxDown << 0;
    QTest::newRow("up, left before repeating") << QStyle::SC_SpinBoxUp << 1;
    QTest::newRow("down, left while repeating") << QStyle::SC_SpinBoxDown << 3;
    QTest::newRow("up, moved to the other arrow") << QStyle::SC_SpinBoxUp << -3;
}

// A mouse hold beeps at once, again after 400 ms, then every 100 ms. Timers may be late on a
// busy machine and coarse ones up to 5 % early, so only more beeps than that schedule allows
// in the measured hold count as a fault; the repeat must still show within a long wait.
void TSpinEditTest::holdingAnArrowRepeats() {
    QFETCH(QStyle::SubControl, arrow);
    QFETCH(int, beepsBeforeLeaving);
    TBoxWindow form;
    form.Box->setValue(42);
    QVERIFY(form.Show());
    QSignalSpy beeped(form.Box, &TSpinEdit::beeped);
    const QPoint on = form.Box->RectOf(arrow).center();
    const QPoint other =
        form.Box
            ->RectOf(arrow == QStyle::SC_SpinBoxUp ? QStyle::SC_SpinBoxDown : QStyle::SC_SpinBoxUp)
            .center();
    const QPoint text = form.Box->RectOf(QStyle::SC_SpinBoxEditField).center();
    // Released rows wait for four beeps, due at 0, 400, 500 and 600 ms, so both the first delay
    // and the steady rate come into play. The other rows take the size of the number without its
    // sign.
    const int wanted = beepsBeforeLeaving == 0 ? 4 : std::abs(beepsBeforeLeaving);

    QElapsedTimer held;
    // Started before the press, so the measured time is never shorter than the hold and the number
    // of beeps allowed is never too small.
    held.start();
    QTest::mousePress(form.Box, Qt::LeftButton, {}, on);
    // Waits for a count and not for a fixed time, so a slow machine only makes the test longer, up
    // to 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(beeped.count() >= wanted, 5000);
    QVERIFY(form.Box->PressedLook());
    if (beepsBeforeLeaving == 0) {
        QTest::mouseRelease(form.Box, Qt::LeftButton, {}, on);
    } else {
        QTest::mouseMove(form.Box, beepsBeforeLeaving > 0 ? text : other);
    }
    // Time and count are read one after the other with no events handled between them, so they
    // describe the same moment.
    const double elapsed = held.elapsed();
    const int count = beeped.count();
    // Off the arrow or released, nothing is pressed any more, so nothing repeats.
    QVERIFY(!form.Box->PressedLook());
    QCOMPARE(form.Box->value(), 42);

    // Both intervals are shortened by the 5 % a coarse timer may be early, to 380 and 95 ms.
    const double threshold = 400 * 0.95;
    const double rate = 100 * 0.95;
    // One beep for the press, one more once 380 ms are reached, then one for each full 95 ms. At
    // 650 ms that is 1 + 1 + int(270 / 95) = 4; below 380 ms it is 1.
    const int allowed = 1 + (elapsed < threshold ? 0 : 1 + int((elapsed - threshold) / rate));
    QVERIFY2(count <= allowed, qPrintable(QStringLiteral("%1 beeps in %2 ms, at most %3 allowed")
                                              .arg(count)
                                              .arg(elapsed)
                                              .arg(allowed)));
    // Rows that left the arrow still hold the button down and release it here, where the pointer
    // now is.
    if (beepsBeforeLeaving != 0) {
        QTest::mouseRelease(form.Box, Qt::LeftButton, {}, beepsBeforeLeaving > 0 ? text : other);
    }
    // Letting go must not add a beep of its own.
    QCOMPARE(beeped.count(), count);
}

void TSpinEditTest::selectionOnFocus_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("selected");
    QTest::newRow("Tab") << "tab" << true;
    QTest::newRow("Backtab") << "backtab" << true;
    QTest::newRow("setFocus") << "other" << true;
    QTest::newRow("shortcut") << "shortcut" << true;
    QTest::newRow("window activation") << "activation" << true;
    QTest::newRow("press on the up arrow") << "up" << true;
    QTest::newRow("press on the down arrow") << "down" << true;
    // The one row without a selection: a press on the text puts the cursor where it was clicked.
    QTest::newRow("press on the text") << "text" << false;
}

void TSpinEditTest::selectionOnFocus() {
    QFETCH(QString, how);
    QFETCH(bool, selected);
    TBoxWindow form;
    form.Box->setValue(12345);
    QVERIFY(form.Show());
    QLineEdit* edit = form.Box->findChild<QLineEdit*>();
    // The fields follow each other in the order they were created, so Backtab reaches the box only
    // from the field after it.
    if (how == "backtab") {
        form.After->setFocus();
    } else {
        form.Before->setFocus();
    }
    // Clears what an earlier focus change may have selected, so that a selection found later comes
    // from the step under test.
    edit->deselect();
    QVERIFY(!edit->hasSelectedText());

    QWidget other;
    if (how == "tab") {
        QTest::keyClick(form.Before, Qt::Key_Tab);
    } else if (how == "backtab") {
        QTest::keyClick(form.After, Qt::Key_Backtab, Qt::ShiftModifier);
    } else if (how == "other") {
        form.Box->setFocus();
    } else if (how == "shortcut") {
        form.Box->setFocus(Qt::ShortcutFocusReason);
    } else if (how == "activation") {
        // The box must hold the focus in its window before the other window takes over, since
        // activating the window again gives the focus back to it.
        form.Box->setFocus();
        other.setGeometry(400, 400, 50, 50);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!form.Box->hasFocus());
        // Cleared again while the other window is active: setFocus() above has already selected
        // the number, and only the return should count.
        edit->deselect();
        form.Window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form.Window));
    } else if (how == "up" || how == "down") {
        QTest::mouseClick(
            form.Box, Qt::LeftButton, {},
            form.Box->RectOf(how == "up" ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown).center());
    } else {
        // Between the second and third digits.
        const int x = 2 + edit->fontMetrics().horizontalAdvance(QStringLiteral("12"));
        // Sent to the inner field itself, as the position is in that field's coordinates and QTest
        // delivers the event to the widget it is given.
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x, edit->height() / 2));
    }
    QVERIFY(form.Box->hasFocus());
    if (selected) {
        QCOMPARE(edit->selectedText(), QStringLiteral("12345"));
    } else {
        QVERIFY(!edit->hasSelectedText());
        QCOMPARE(edit->cursorPosition(), 2);
    }
}

void TSpinEditTest::digitsRunUpToTheArrows_data() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("overflows");
    // The two styles leave different gaps between their text field and the arrows.
    for (const char* style : {"Fusion", "Windows"}) {
        // Zero is the short case that fits. The ends of int, with 10 and 11 characters, are wider
        // than the box and have to be cut.
        QTest::addRow("%s, zero", style) << style << 0 << false;
        QTest::addRow("%s, highest", style) << style << INT_MAX << true;
        QTest::addRow("%s, lowest", style) << style << INT_MIN << true;
    }
}

// Red digits on aqua: a column holds ink where some pixel is far from the aqua background.
void TSpinEditTest::digitsRunUpToTheArrows() {
    QFETCH(QString, style);
    QFETCH(int, value);
    QFETCH(bool, overflows);
    // Kept because the style belongs to the whole application, and later tests should find it as
    // it was.
    const QString applicationStyle = QApplication::style()->name();
    QVERIFY(QApplication::setStyle(style));
    // A guard, since a failing check returns from the middle of the function. The form is created
    // after it and is therefore gone before the style is put back.
    const auto restore = qScopeGuard([&] { QApplication::setStyle(applicationStyle); });
    TBoxWindow form;
    form.Box->setValue(value);
    QVERIFY(form.Show());
    const QSize size = form.Box->size();
    const QImage image = form.Box->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect field = form.Box->RectOf(QStyle::SC_SpinBoxEditField);
    const int arrows = form.Box->RectOf(QStyle::SC_SpinBoxUp).left();
    QVERIFY(arrows > field.left());
    // Rectangles are in logical pixels but the image is in device pixels, so each position is
    // multiplied by this ratio before it is read.
    const qreal ratio = image.devicePixelRatio();

    // -1 means that no column with ink has been found yet.
    int lastInk = -1;
    int firstInk = -1;
    for (int x = field.left(); x < arrows; ++x) {
        for (int y = field.top(); y <= field.bottom(); ++y) {
            const QColor c = image.pixelColor(QPoint(int(x * ratio), int(y * ratio)));
            // Text is (255, 0, 0) and background (0, 255, 255). An even blend of them at a digit's
            // edge is about (128, 128, 128) and does not count, so faint edges do not move the
            // result.
            if (c.red() > 160 && c.green() < 160) {
                lastInk = x;
                if (firstInk < 0) {
                    firstInk = x;
                }
                // One inked pixel settles the column. Columns run from left to right, so the last
                // one found is the rightmost.
                break;
            }
        }
    }
    // Without this, a picture with no digits would leave lastInk at -1 and pass the next check.
    QVERIFY(firstInk >= 0);
    // Leaves at least two clear columns before the arrows: with arrows at 30, ink may end at 27 at
    // most, and a number that is cut must reach at least 24.
    QVERIFY2(lastInk <= arrows - 3,
             qPrintable(QStringLiteral("ink at %1, arrows at %2").arg(lastInk).arg(arrows)));
    if (overflows) {
        // Cut, not elided and not shrunk: the digits reach the clip edge.
        QVERIFY2(
            lastInk >= arrows - 6,
            qPrintable(QStringLiteral("ink ends at %1, arrows at %2").arg(lastInk).arg(arrows)));
        // Confirms that the whole number is wider than the room for it, so the row really tests
        // cutting.
        QVERIFY(form.Box->fontMetrics().horizontalAdvance(form.Box->text()) >
                arrows - field.left());
    }
    QCOMPARE(form.Box->text(), QString::number(value));
    QCOMPARE(form.Box->size(), size);
    // The number is shown from its first digit.
    QVERIFY(firstInk <= field.left() + 4);
}

void TSpinEditTest::editableSteps_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("increment");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("expected");
    const int up = Qt::Key_Up;
    const int down = Qt::Key_Down;
    QTest::newRow("up") << 0 << 0 << 1 << 42 << up << 43;
    QTest::newRow("down") << 0 << 0 << 1 << 42 << down << 41;
    QTest::newRow("by five") << 0 << 0 << 5 << 42 << up << 47;
    // An increment of 0 is allowed and makes a step change nothing.
    QTest::newRow("by nothing") << 0 << 0 << 0 << 42 << up << 42;
    // A step that would pass a bound stops on it: 42 + 5 is 47, which becomes 45. In the row for
    // the minimum, 42 - 5 is 37 and becomes 40.
    QTest::newRow("up to the maximum") << 0 << 45 << 5 << 42 << up << 45;
    QTest::newRow("at the maximum") << 0 << 45 << 1 << 45 << up << 45;
    QTest::newRow("down to the minimum") << 40 << 50 << 5 << 42 << down << 40;
    // Without bounds, the limits of int still hold, and a step past them must not wrap round to
    // the other sign.
    QTest::newRow("highest, unbounded") << 0 << 0 << 1 << INT_MAX << up << INT_MAX;
    QTest::newRow("lowest, unbounded") << 0 << 0 << 1 << INT_MIN << down << INT_MIN;
    // INT_MAX - 3 + 10 does not fit an int, so the sum must stop at INT_MAX.
    QTest::newRow("past the highest") << 0 << 0 << 10 << INT_MAX - 3 << up << INT_MAX;
}

// Editable, the box is an ordinary number field: the arrows step and nothing beeps.
void TSpinEditTest::editableSteps() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, increment);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, expected);
    TBoxWindow form;
    form.Box->setReadOnly(false);
    form.Box->setMinValue(minValue);
    form.Box->setMaxValue(maxValue);
    form.Box->setIncrement(increment);
    // Set after both bounds: with a minimum of 40, the maximum is still 0 for a moment, and the
    // starting value should not meet that state.
    form.Box->setValue(start);
    QVERIFY(form.Show());
    form.Box->setFocus();
    QSignalSpy beeped(form.Box, &TSpinEdit::beeped);
    QTest::keyClick(form.Box, Qt::Key(key));
    QCOMPARE(form.Box->value(), expected);
    QCOMPARE(form.Box->text(), QString::number(expected));
    QCOMPARE(beeped.count(), 0);
}

void TSpinEditTest::editableTyping_data() {
    QTest::addColumn<int>("maxValue"); // 0: unbounded
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("beeps");
    QTest::newRow("digits") << 0 << "75" << 75 << 0;
    QTest::newRow("negative") << 0 << "-8" << -8 << 0;
    // The letter is refused with one beep and the digits around it stay, which gives 75.
    QTest::newRow("letters refused") << 0 << "7x5" << 75 << 1;
    // A minus sign alone is the start of a number but not one yet, so Return brings back 42.
    QTest::newRow("sign alone") << 0 << "-" << 42 << 0;
    // Nine nines still fit an int, a tenth would not, so the digits from there on are dropped
    // without a beep.
    QTest::newRow("past the highest") << 0 << "99999999999" << 999999999 << 0;
    // The range is 0 to 100: 5 and 50 are taken, and the last 0 would make 500 and is dropped.
    QTest::newRow("past the maximum") << 100 << "500" << 50 << 0;
}

// Typing over the selected number, then Return: the value follows each whole number in
// bounds, and Return puts the last one back in place of anything else.
void TSpinEditTest::editableTyping() {
    QFETCH(int, maxValue);
    QFETCH(QString, typed);
    QFETCH(int, expected);
    QFETCH(int, beeps);
    TBoxWindow form;
    form.Box->setReadOnly(false);
    form.Box->setMaxValue(maxValue);
    form.Box->setValue(42);
    QVERIFY(form.Show());
    // Gaining the focus selects 42, so the first key typed replaces it instead of adding to it.
    form.Box->setFocus();
    QSignalSpy beeped(form.Box, &TSpinEdit::beeped);
    QTest::keyClicks(form.Box, typed);
    QTest::keyClick(form.Box, Qt::Key_Return);
    QCOMPARE(form.Box->value(), expected);
    QCOMPARE(form.Box->text(), QString::number(expected));
    QCOMPARE(beeped.count(), beeps);
}

void TSpinEditTest::accessibleValueIsTheNumber_data() {
    QTest::addColumn<int>("value");
    QTest::newRow("zero") << 0;
    QTest::newRow("score") << 37;
    QTest::newRow("highest") << INT_MAX;
    QTest::newRow("lowest") << INT_MIN;
}

void TSpinEditTest::accessibleValueIsTheNumber() {
    QFETCH(int, value);
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Score:"), &window);
    auto* box = new TSpinEdit(&window);
    box->setReadOnly(true);
    // The box has no name of its own here; the accessible name checked below comes from this
    // label.
    label->setBuddy(box);
    box->setValue(value);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    QVERIFY(accessible);
    QVERIFY(accessible->valueInterface());
    QCOMPARE(accessible->valueInterface()->currentValue().toInt(), value);
    // The text form has to give all digits too, including the ten of INT_MAX and the sign of
    // INT_MIN.
    QCOMPARE(accessible->text(QAccessible::Value), QString::number(value));
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Score:"));
}

void TSpinEditTest::accessibleWrites_data() {
    QTest::addColumn<bool>("readOnly");
    // One word for the request and, for some, a space and an argument, which the test splits apart
    // again.
    QTest::addColumn<QString>("write"); // what assistive technology asks for
    QTest::addColumn<int>("expected");  // the box starts at 3, with an increment of 2
    QTest::addColumn<int>("beeps");
    QTest::newRow("read-only, value set") << true << "value 77" << 3 << 0;
    QTest::newRow("read-only, text replaced") << true << "replace 555" << 3 << 0;
    QTest::newRow("read-only, text inserted") << true << "insert 9" << 3 << 0;
    QTest::newRow("read-only, text deleted") << true << "delete" << 3 << 0;
    // The steps are the only requests a read-only box answers with a beep; the writes above are
    // refused in silence.
    QTest::newRow("read-only, increase") << true << "increase" << 3 << 1;
    QTest::newRow("read-only, decrease") << true << "decrease" << 3 << 1;
    QTest::newRow("editable, value set") << false << "value 77" << 77 << 0;
    QTest::newRow("editable, text replaced") << false << "replace 555" << 555 << 0;
    // 9 goes in before the existing 3, which makes 93.
    QTest::newRow("editable, text inserted") << false << "insert 9" << 93 << 0;
    // Deleting the only digit leaves no number, so the box falls back to its last value, 3.
    QTest::newRow("editable, no number left") << false << "delete" << 3 << 0;
    QTest::newRow("editable, not a number") << false << "replace 5x" << 3 << 0;
    QTest::newRow("editable, increase") << false << "increase" << 5 << 0;
    QTest::newRow("editable, decrease") << false << "decrease" << 1 << 0;
}

// What a screen reader or any other assistive tool may ask of the box: a read-only box
// says so and changes for none of it, and its steps beep as its arrows do.
void TSpinEditTest::accessibleWrites() {
    QFETCH(bool, readOnly);
    QFETCH(QString, write);
    QFETCH(int, expected);
    QFETCH(int, beeps);
    TBoxWindow form;
    form.Box->setReadOnly(readOnly);
    form.Box->setIncrement(2);
    form.Box->setValue(3);
    QVERIFY(form.Show());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form.Box);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::SpinBox);
    QCOMPARE(bool(accessible->state().readOnly), readOnly);
    QCOMPARE(bool(accessible->state().editable), !readOnly);
    // These interfaces must exist for a read-only box too, as the requests below are made through
    // them in both states.
    QVERIFY(accessible->valueInterface());
    QVERIFY(accessible->editableTextInterface());
    QVERIFY(accessible->actionInterface());
    QSignalSpy beeped(form.Box, &TSpinEdit::beeped);

    // Everything after the first space, so "value 77" gives "77"; requests without an argument
    // give an empty string.
    const QString argument = write.section(u' ', 1);
    if (write.startsWith(u"value")) {
        accessible->valueInterface()->setCurrentValue(argument.toInt());
    } else if (write.startsWith(u"replace")) {
        // The range 0 to 1 covers the single digit 3, so the whole number is replaced.
        accessible->editableTextInterface()->replaceText(0, 1, argument);
    } else if (write.startsWith(u"insert")) {
        accessible->editableTextInterface()->insertText(0, argument);
    } else if (write == u"delete") {
        accessible->editableTextInterface()->deleteText(0, 1);
    } else {
        const QString action = write == u"increase" ? QAccessibleActionInterface::increaseAction()
                                                    : QAccessibleActionInterface::decreaseAction();
        // Both steps have to be offered by name even when read-only, or a reader could not ask for
        // them and hear the beep.
        QVERIFY(accessible->actionInterface()->actionNames().contains(action));
        accessible->actionInterface()->doAction(action);
    }
    QCOMPARE(form.Box->value(), expected);
    QCOMPARE(form.Box->text(), QString::number(expected));
    QCOMPARE(accessible->valueInterface()->currentValue().toInt(), expected);
    // An end of -1 reads to the end of the text. Value, shown text and both accessible forms must
    // agree after every request, refused or not.
    QCOMPARE(accessible->textInterface()->text(0, -1), QString::number(expected));
    QCOMPARE(beeped.count(), beeps);
}

void TSpinEditTest::accessibleBounds_data() {
    QTest::addColumn<int>("minValue");
    QTest::addColumn<int>("maxValue");
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::newRow("equal bounds are none") << 0 << 0 << INT_MIN << INT_MAX;
    // What counts is that the bounds are equal, not that they are 0: with 7 and 7 the whole range
    // of int is reported.
    QTest::newRow("equal, not zero") << 7 << 7 << INT_MIN << INT_MAX;
    QTest::newRow("bounded") << -5 << 10 << -5 << 10;
}

// The range told to a reader is the range of numbers the box can show: a score above
// its configured maximum of 0 is no value out of range.
void TSpinEditTest::accessibleBounds() {
    QFETCH(int, minValue);
    QFETCH(int, maxValue);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    TSpinEdit box;
    box.setMinValue(minValue);
    box.setMaxValue(maxValue);
    box.setIncrement(0);
    QAccessibleValueInterface* value =
        QAccessible::queryAccessibleInterface(&box)->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), lowest);
    QCOMPARE(value->maximumValue().toInt(), highest);
    // An increment of 0 is reported as it is and not raised to 1.
    QCOMPARE(value->minimumStepSize().toInt(), 0);
}

// A reader that follows the text (to spell the number, or to magnify it) finds it where
// the field shows it, digit by digit, also past the field's end, where a long number is cut.
void TSpinEditTest::accessibleTextFollowsTheField() {
    TBoxWindow form;
    form.Box->setValue(1234);
    QVERIFY(form.Show());
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(form.Box)->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), 4);
    QCOMPARE(text->text(0, -1), QStringLiteral("1234"));
    // The end offset is not included, so 1 to 3 gives the second and third digits.
    QCOMPARE(text->text(1, 3), QStringLiteral("23"));
    const auto* field = form.Box->findChild<QLineEdit*>();
    // Put into screen coordinates, which is what the accessible rectangles use.
    const QRect shown(field->mapToGlobal(QPoint(0, 0)), field->size());
    // The running right edge: each digit must start at or after the end of the one before it, so
    // the rectangles never overlap or go backwards.
    int right = shown.left();
    int pointed = 0;
    for (int i = 0; i < 4; ++i) {
        const QRect digit = text->characterRect(i);
        const QByteArray which = QByteArray::number(i);
        QVERIFY2(digit.isValid(), which);
        QVERIFY2(digit.left() >= right, which);
        QVERIFY2(digit.top() >= shown.top() && digit.bottom() <= shown.bottom(), which);
        // One past the digit's last column; QRect::right() would give the last column itself.
        right = digit.left() + digit.width();
        // Only digits that lie wholly in view are looked up by point. Both of their opposite
        // corners must lead back to the same offset.
        if (shown.contains(digit)) {
            QCOMPARE(text->offsetAtPoint(digit.topLeft()), i);
            QCOMPARE(text->offsetAtPoint(digit.bottomRight()), i);
            ++pointed;
        }
    }
    // Keeps the test from passing with no digit ever looked up by point.
    QVERIFY(pointed >= 1);
    QVERIFY(right > shown.right()); // the last digits are out of view
    // With four characters the last offset is 3, so offset 4 has no rectangle.
    QVERIFY(!text->characterRect(4).isValid());
    // A point outside the field belongs to no character and gives -1.
    QCOMPARE(text->offsetAtPoint(shown.topLeft() - QPoint(10, 10)), -1);
}

QTEST_MAIN(TSpinEditTest)
#include "TSpinEditTest.moc"
