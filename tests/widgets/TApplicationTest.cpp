// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

// The application's title, and the error box that ends an error escaping an event handler.
class TApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void applicationTitle_data();
    void applicationTitle();
    void errorBoxText_data();
    void errorBoxText();
};

void TApplicationTest::applicationTitle_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    // Directories are dropped, the name is cut at its first full stop, the first character stays
    // as it is and the rest turn to lower case: "ZABROLO.EXE" gives "Zabrolo".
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
    // The first full stop is the first character of the name, so the cut leaves nothing and the
    // title is empty.
    QTest::newRow("dot first") << "/x/.hidden"
                               << "";
}

void TApplicationTest::applicationTitle() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromFileName(path), title);
}

void TApplicationTest::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // A full stop is added when the last character sorts after the full stop.
    QTest::newRow("letter") << "Not enough timers available"
                            << "Not enough timers available.";
    QTest::newRow("digit") << "Error 42"
                           << "Error 42.";
    QTest::newRow("full stop") << "Stopped."
                               << "Stopped.";
    // The codes of "!" (33), ")" (41) and the space (32) come before the full stop's 46, so these
    // rows gain nothing; "?" is 63 and gains one.
    QTest::newRow("exclamation mark") << "Stop!"
                                      << "Stop!";
    QTest::newRow("closing bracket") << "Stopped (timer)"
                                     << "Stopped (timer)";
    QTest::newRow("space") << "Stopped "
                           << "Stopped ";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("question mark, which sorts after") << "Stopped?"
                                                      << "Stopped?.";
    QTest::newRow("accented letter") << QString::fromUtf8("Arrêté") << QString::fromUtf8("Arrêté.");
}

void TApplicationTest::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);

    QString title, text;
    // Starting from NoIcon tells whether a box was read: in the "empty" row the text would match
    // even if none had opened.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Queued before Guard runs, because Guard holds the test until its box is closed. The timer
    // fires in the box's own event loop, copies what is shown and presses OK. The locals taken by
    // reference are still alive then.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    // toStdString encodes as UTF-8, so the "accented letter" row also needs the message to be read
    // back as UTF-8.
    TApplication::Guard([&] { throw std::runtime_error(message.toStdString()); });
    QCOMPARE(text, shown);
    QCOMPARE(title, TApplication::Title());
    QCOMPARE(icon, QMessageBox::Critical);
}

QTEST_MAIN(TApplicationTest)
#include "TApplicationTest.moc"
