#include "TApplication.h"
#include "Unit1.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QFontDatabase>
#include <QMessageBox>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// The real window, as the program builds it, under a real X server.
class TForm1Test : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void window();
    void components_data();
    void components();
    void colours();
    void fonts_data();
    void fonts();
    void applicationTitle_data();
    void applicationTitle();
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

    void serveMirrorsTheRules();
    void ticksMoveTheBall();
    void scoreIsWrittenOnlyAtReturns();
    void lostBallStopsTheTimer();
    void servePeriod();
    void pointerMovesThePaddle_data();
    void pointerMovesThePaddle();
    void pointerCapture_data();
    void pointerCapture();
    void timerFailureShowsTheErrorBox();

private:
    void serveWithSpeed(int dx);
    static int remainingTime(QObject* timer);
    QWindow* handle() const { return form->windowHandle(); }

    std::unique_ptr<TForm1> form;
};

void TForm1Test::initTestCase() {
    TApplication::Initialize();
}

void TForm1Test::init() {
    form = std::make_unique<TForm1>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
}

void TForm1Test::cleanup() {
    form.reset();
}

void TForm1Test::window() {
    QCOMPARE(form->objectName(), QStringLiteral("Form1"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Zabrolo"));
    // Task bars show the application's title, not the caption.
    QCOMPARE(form->windowIconText(), TApplication::Title());
    QCOMPARE(QCoreApplication::applicationName(), TApplication::Title());
    QCOMPARE(form->pos(), QPoint(288, 236));
    QCOMPARE(form->size(), QSize(609, 457));
    QCOMPARE(form->windowIcon().availableSizes().value(0), QSize(32, 32));
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(!form->Timer1->enabled());
    QCOMPARE(form->Timer1->interval(), 10);
}

void TForm1Test::components_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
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

    auto* widget = form->findChild<QWidget*>(name);
    QVERIFY(widget);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->geometry(), geometry);
    // The client area starts at the window's top-left corner when nothing is scrolled.
    QCOMPARE(widget->parentWidget()->mapTo(form.get(), QPoint(0, 0)), QPoint(0, 0));
}

void TForm1Test::colours() {
    QCOMPARE(form->Panel1->color(), QColor(166, 202, 240));
    QCOMPARE(form->Balle->shape(), TShape::Circle);
    QCOMPARE(form->Balle->brushColor(), QColor(255, 255, 0));
    QCOMPARE(form->Balle->penColor(), QColor(0, 0, 0));
    QCOMPARE(form->Raquette->shape(), TShape::Rectangle);
    QCOMPARE(form->Raquette->brushColor(), QColor(255, 0, 0));
    QCOMPARE(form->Raquette->penColor(), QColor(0, 0, 0));
    QCOMPARE(form->ClientArea->palette().color(QPalette::Window), QColor(0, 0, 255));
    QVERIFY(form->ClientArea->autoFillBackground());
    QCOMPARE(form->Label1->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    QCOMPARE(form->Label1->palette().color(QPalette::Window), QColor(0, 0, 255));
    QVERIFY(form->Label1->autoFillBackground());
    QCOMPARE(form->SpinEdit1->palette().color(QPalette::Base), QColor(0, 255, 255));
    QCOMPARE(form->SpinEdit1->palette().color(QPalette::Text), QColor(255, 0, 0));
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

    auto* widget = name == form->objectName() ? form.get() : form->findChild<QWidget*>(name);
    QVERIFY(widget);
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

void TForm1Test::applicationTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("plain") << "/usr/games/zabrolo"
                           << "zabrolo";
    QTest::newRow("capitals") << "/opt/ZABROLO"
                              << "Zabrolo";
    QTest::newRow("suffix") << "ZABROLO.EXE"
                            << "Zabrolo";
    QTest::newRow("first full stop") << "/a.b/Zab.rolo.bin"
                                     << "Zab";
    QTest::newRow("leading capital kept") << "zAbRoLo"
                                          << "zabrolo";
    QTest::newRow("dot first") << "/x/.hidden"
                               << "";
}

void TForm1Test::applicationTitle() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromFileName(path), title);
}

void TForm1Test::accessibleNames() {
    const auto name = [](QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Name) : QString();
    };
    QCOMPARE(name(form->SpinEdit1), QStringLiteral("Ton score:"));
    QCOMPARE(name(form->ButtonLancer), QStringLiteral("Lancer"));
    QCOMPARE(name(form->BitBtn1), QStringLiteral("Quitter"));
}

void TForm1Test::tabOrder() {
    QTRY_VERIFY(form->ButtonLancer->hasFocus());
    const QList<QWidget*> forward{form->BitBtn1, form->SpinEdit1, form->ButtonLancer};
    for (QWidget* next : forward) {
        QTest::keyClick(handle(), Qt::Key_Tab);
        QVERIFY2(next->hasFocus(), qPrintable(next->objectName()));
    }
    const QList<QWidget*> backward{form->SpinEdit1, form->BitBtn1, form->ButtonLancer};
    for (QWidget* previous : backward) {
        QTest::keyClick(handle(), Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(previous->hasFocus(), qPrintable(previous->objectName()));
    }
}

void TForm1Test::arrowKeys_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");

    struct Walk {
        const char* name;
        const char* from;
        Qt::Key key;
        const char* to;
    };
    const Walk walks[] = {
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
    struct Held {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        bool walks;
    };
    const Held helds[] = {
        {"", Qt::NoModifier, true},
        {"keypad ", Qt::KeypadModifier, true},
        {"shift ", Qt::ShiftModifier, true},
        {"ctrl ", Qt::ControlModifier, true},
        {"shift ctrl ", Qt::ShiftModifier | Qt::ControlModifier, true},
        {"alt ", Qt::AltModifier, false},
        {"alt shift ", Qt::AltModifier | Qt::ShiftModifier, false},
        {"meta ", Qt::MetaModifier, false},
    };
    for (const Held& held : helds) {
        for (const Walk& walk : walks) {
            QTest::newRow((QByteArray(held.name) + walk.name).constData())
                << walk.from << int(walk.key) << int(held.modifiers)
                << (held.walks ? walk.to : walk.from);
        }
    }
}

void TForm1Test::arrowKeys() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);

    auto* start = form->findChild<QWidget*>(from);
    auto* expected = form->findChild<QWidget*>(to);
    start->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(start->hasFocus());
    QTest::keyClick(handle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY2(expected->hasFocus(), qPrintable(QApplication::focusWidget()->objectName()));
    QCOMPARE(form->SpinEdit1->value(), 0);
}

void TForm1Test::arrowKeysScrollIntoView_data() {
    QTest::addColumn<QString>("from");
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
    form->resize(300, 457);
    QTRY_VERIFY(form->ScrollBox->horizontalScrollBar()->isVisible());
    QScrollBar* bar = form->ScrollBox->horizontalScrollBar();
    auto* start = form->findChild<QWidget*>(from);
    auto* target = form->findChild<QWidget*>(to);
    start->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(start->hasFocus());
    bar->setValue(scrolledToTheEnd ? bar->maximum() : 0);
    QWidget* viewport = form->ScrollBox->viewport();
    const auto shown = [viewport](QWidget* widget) {
        return viewport->rect().contains(
            QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size()));
    };
    QVERIFY(!shown(target));
    QTest::keyClick(handle(), Qt::Key(key));
    QVERIFY(target->hasFocus());
    QVERIFY2(shown(target), qPrintable(QString::number(bar->value())));
}

void TForm1Test::spaceAndEnter_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("serves");
    QTest::addColumn<bool>("closes");

    for (const int key : {int(Qt::Key_Space), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        const QByteArray k = QTest::toString(QKeySequence(key).toString());
        QTest::newRow("serve " + k) << "ButtonLancer" << key << true << false;
        QTest::newRow("quit " + k) << "BitBtn1" << key << false << true;
        QTest::newRow("court " + k) << "Panel1" << key << false << false;
    }
}

void TForm1Test::spaceAndEnter() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, serves);
    QFETCH(bool, closes);

    auto* widget = form->findChild<QWidget*>(focus);
    widget->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(widget->hasFocus());
    // The focused button is drawn as the default one.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        QVERIFY(button->isDefault());
    }
    QTest::keyClick(handle(), Qt::Key(key));
    QCOMPARE(form->Rally().Running(), serves);
    QCOMPARE(form->Timer1->enabled(), serves);
    QCOMPARE(form->isVisible(), !closes);
}

void TForm1Test::clicksOnTheCourtKeepTheFocus() {
    form->BitBtn1->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(form->BitBtn1->hasFocus());
    for (QWidget* target : {static_cast<QWidget*>(form->Panel1), static_cast<QWidget*>(form->Balle),
                            static_cast<QWidget*>(form->Raquette)}) {
        const QPoint at = target->mapTo(form.get(), target->rect().center());
        QTest::mouseClick(handle(), Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY2(form->BitBtn1->hasFocus(), qPrintable(target->objectName()));
    }
    QTest::keyClick(handle(), Qt::Key_Space);
    QVERIFY(!form->isVisible());
}

void TForm1Test::scrollBars_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("vertical");

    QTest::newRow("designed") << QSize(609, 457) << false << false;
    QTest::newRow("just low enough") << QSize(609, 445) << false << false;
    QTest::newRow("larger") << QSize(1000, 800) << false << false;
    // A bar takes room from the other direction, which may then need its own.
    QTest::newRow("narrower") << QSize(608, 457) << true << true;
    QTest::newRow("narrower, high") << QSize(608, 600) << true << false;
    QTest::newRow("lower, wide") << QSize(800, 444) << false << true;
    QTest::newRow("small") << QSize(300, 200) << true << true;
}

void TForm1Test::scrollBars() {
    QFETCH(QSize, size);
    QFETCH(bool, horizontal);
    QFETCH(bool, vertical);

    form->resize(size);
    QTRY_COMPARE(form->size(), size);
    QTRY_COMPARE(form->ScrollBox->horizontalScrollBar()->isVisible(), horizontal);
    QTRY_COMPARE(form->ScrollBox->verticalScrollBar()->isVisible(), vertical);
    // Components keep their places and sizes; the court stays 609 × 400.
    QCOMPARE(form->Panel1->geometry(), QRect(0, 0, 609, 400));
    QCOMPARE(form->SpinEdit1->geometry(), QRect(544, 406, 49, 39));
    if (horizontal) {
        // Scrolling moves everything together.
        QScrollBar* bar = form->ScrollBox->horizontalScrollBar();
        QCOMPARE(bar->maximum(), 609 - form->ScrollBox->viewport()->width());
        bar->setValue(bar->maximum());
        QCOMPARE(form->Panel1->mapTo(form.get(), QPoint(0, 0)).x(), -bar->maximum());
        QCOMPARE(form->ButtonLancer->mapTo(form.get(), QPoint(0, 0)).x(), 16 - bar->maximum());
        QCOMPARE(form->Balle->pos(), QPoint(0, 168));
    }
}

void TForm1Test::serveWithSpeed(int dx) {
    for (int i = 0; i < 100 && form->Rally().DeltaX() != dx; ++i) {
        form->ButtonLancerClick(form->ButtonLancer);
    }
    QCOMPARE(form->Rally().DeltaX(), dx);
    form->Timer1->setEnabled(false); // the test plays the ticks itself
}

int TForm1Test::remainingTime(QObject* timer) {
    const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(timer);
    if (timers.isEmpty()) {
        return -1;
    }
    return QAbstractEventDispatcher::instance()->remainingTime(timers.first().timerId);
}

void TForm1Test::serveMirrorsTheRules() {
    QTest::mouseClick(form->ButtonLancer, Qt::LeftButton);
    QVERIFY(form->Rally().Running());
    QCOMPARE(form->SpinEdit1->value(), 0);
    QCOMPARE(form->SpinEdit1->text(), QStringLiteral("0"));
    QCOMPARE(form->Balle->pos(), QPoint(5, 180));
    QVERIFY(form->Timer1->enabled());
    QCOMPARE(form->Raquette->pos(), QPoint(0, 336));
}

void TForm1Test::ticksMoveTheBall() {
    QTest::mouseClick(form->ButtonLancer, Qt::LeftButton);
    // Real ticks: the ball leaves the serve point and always stands where the rules say.
    QTRY_VERIFY(form->Balle->x() > 5 + 5 * form->Rally().DeltaX());
    for (int i = 0; i < 5; ++i) {
        QTest::qWait(15);
        QCOMPARE(form->Balle->pos(), QPoint(form->Rally().Balle().Left, form->Rally().Balle().Top));
    }
}

void TForm1Test::scoreIsWrittenOnlyAtReturns() {
    serveWithSpeed(3);
    form->Panel1MouseMove(form->Panel1, {}, 2, 170); // level with the serve: the ball shuttles
    QSignalSpy writes(form->SpinEdit1, &TSpinEdit::valueChanged);
    int returns = 0;
    for (int i = 0; i < 40; ++i) {
        const int before = form->Rally().Score();
        form->Timer1Timer(form->Timer1);
        if (form->Rally().Score() != before) {
            ++returns;
            QCOMPARE(form->SpinEdit1->value(), form->Rally().Score());
        }
        QCOMPARE(writes.count(), returns);
        QCOMPARE(form->Balle->pos(), QPoint(form->Rally().Balle().Left, form->Rally().Balle().Top));
    }
    QVERIFY(returns >= 2);
}

void TForm1Test::lostBallStopsTheTimer() {
    QTest::mouseClick(form->ButtonLancer, Qt::LeftButton);
    form->Panel1MouseMove(form->Panel1, {}, 2, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!form->Rally().Running(), 20000);
    QVERIFY(!form->Timer1->enabled());
    QCOMPARE(remainingTime(form->Timer1), -1);
    const QPoint stopped = form->Balle->pos();
    QVERIFY(stopped.x() < -2);
    QCOMPARE(stopped, QPoint(form->Rally().Balle().Left, form->Rally().Balle().Top));
    QTest::qWait(50);
    QCOMPARE(form->Balle->pos(), stopped);
    // The paddle still follows, and the score box keeps the count.
    form->Panel1MouseMove(form->Panel1, {}, 2, 100);
    QCOMPARE(form->Raquette->pos(), QPoint(0, 100));
}

void TForm1Test::servePeriod() {
    form->Timer1->setInterval(1000);
    QTest::mouseClick(form->ButtonLancer, Qt::LeftButton);
    // From off, the first tick falls due one whole period after the serve.
    QVERIFY(remainingTime(form->Timer1) > 500);
    QTest::qWait(200);
    const int before = remainingTime(form->Timer1);
    QVERIFY(before >= 0 && before <= 800);
    // A serve during play keeps the period running: no restart, no pause.
    QTest::mouseClick(form->ButtonLancer, Qt::LeftButton);
    QVERIFY(form->Timer1->enabled());
    QCOMPARE(form->Balle->pos(), QPoint(5, 180));
    const int after = remainingTime(form->Timer1);
    QVERIFY2(after >= 0 && after <= before, qPrintable(QString::number(after)));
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
    emit form->Panel1->mouseMoved({Qt::NoButton, Qt::NoModifier}, 300, qint16(y));
    QCOMPARE(form->Rally().Raquette().Top, y);
    QCOMPARE(form->Raquette->pos(), QPoint(0, y));
    QVERIFY(!form->Rally().Running());
}

void TForm1Test::pointerCapture_data() {
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("moveTo");
    QTest::addColumn<int>("top"); // the paddle's top after the move; it starts at 100

    const QPoint court(300, 100), ball(10, 178), paddle(2, 120), lancer(53, 428), label(480, 425),
        background(200, 430);
    QTest::newRow("left on court, above the window")
        << court << int(Qt::LeftButton) << QPoint(300, -50) << -50;
    QTest::newRow("left on court, far below")
        << court << int(Qt::LeftButton) << QPoint(900, 900) << 900;
    QTest::newRow("left on ball") << ball << int(Qt::LeftButton) << QPoint(300, 250) << 100;
    QTest::newRow("left on paddle") << paddle << int(Qt::LeftButton) << QPoint(300, 250) << 100;
    QTest::newRow("left on Lancer, across the court")
        << lancer << int(Qt::LeftButton) << QPoint(300, 250) << 100;
    QTest::newRow("left on label, across the court")
        << label << int(Qt::LeftButton) << QPoint(300, 250) << 100;
    QTest::newRow("right on court, out of it")
        << court << int(Qt::RightButton) << QPoint(300, -50) << 100;
    QTest::newRow("right on court, over it")
        << court << int(Qt::RightButton) << QPoint(300, 250) << 250;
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

    QTest::mouseMove(handle(), QPoint(300, 100));
    QCOMPARE(form->Raquette->y(), 100);
    const auto pressed = Qt::MouseButton(button);
    QTest::mousePress(handle(), pressed, Qt::NoModifier, pressAt);
    QTest::mouseMove(handle(), moveTo);
    QCOMPARE(form->Raquette->y(), top);
    QCOMPARE(form->Rally().Raquette().Top, top);
    QTest::mouseRelease(handle(), pressed, Qt::NoModifier, moveTo);
}

void TForm1Test::timerFailureShowsTheErrorBox() {
    form->Timer1->setInterval(-1); // no timer can run with it
    for (int serve = 0; serve < 2; ++serve) {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QList<QAbstractButton*> buttons;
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
        QTest::mouseClick(form->ButtonLancer, Qt::LeftButton);
        QCOMPARE(title, TApplication::Title());
        QCOMPARE(text, QStringLiteral("Not enough timers available."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons.size(), 1);
        // The serve's other effects stand, the timer stays off, and the next serve tries again.
        QCOMPARE(form->SpinEdit1->value(), 0);
        QCOMPARE(form->Balle->pos(), QPoint(5, 180));
        QVERIFY(!form->Timer1->enabled());
        QVERIFY(form->isVisible());
    }
    form->Timer1->setInterval(10);
    QTest::mouseClick(form->ButtonLancer, Qt::LeftButton);
    QVERIFY(form->Timer1->enabled());
    QTRY_VERIFY(form->Balle->pos() != QPoint(5, 180));
}

QTEST_MAIN(TForm1Test)
#include "TForm1Test.moc"
