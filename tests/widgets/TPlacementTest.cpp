// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TPlacement.h"

#include <QTest>

#include <cmath>

// Where a window goes on screens too small for its designed place, at whole and fractional
// scales.
class TPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void reachable_data();
    void reachable();
    void wholeInDevicePixels_data();
    void wholeInDevicePixels();
};

// The form's frame where it was designed: 617 x 484 with its corner at 288, 236.
static const QRect Designed(288, 236, 617, 484);

void TPlacementTest::reachable_data() {
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("place");

    QTest::newRow("fits where designed")
        << Designed << QRect(0, 0, 1280, 1024) << 1.0 << QPoint(288, 236);
    QTest::newRow("exactly fits") << Designed << QRect(0, 0, 905, 720) << 1.0 << QPoint(288, 236);
    QTest::newRow("one pixel too narrow")
        << Designed << QRect(0, 0, 904, 720) << 1.0 << QPoint(287, 236);
    QTest::newRow("one pixel too low")
        << Designed << QRect(0, 0, 905, 719) << 1.0 << QPoint(288, 235);
    QTest::newRow("800 x 600") << Designed << QRect(0, 0, 800, 600) << 1.0 << QPoint(183, 116);
    QTest::newRow("task bar below")
        << Designed << QRect(0, 0, 1920, 1040) << 1.0 << QPoint(288, 236);
    QTest::newRow("task bar above, too low")
        << Designed << QRect(0, 40, 800, 600) << 1.0 << QPoint(183, 156);
    QTest::newRow("area starting right of the place")
        << Designed << QRect(300, 0, 1280, 1024) << 1.0 << QPoint(300, 236);
    QTest::newRow("too small either way: the corner")
        << Designed << QRect(0, 0, 600, 400) << 1.0 << QPoint(0, 0);
    QTest::newRow("too narrow only")
        << Designed << QRect(10, 20, 600, 1000) << 1.0 << QPoint(10, 236);
    // 1280 x 1024 device pixels at twice the size are 640 x 512 logical ones.
    QTest::newRow("scale 2") << Designed << QRect(0, 0, 640, 512) << 2.0 << QPoint(23, 28);
    // 1280 x 1024 at 150 % are reported as 853 x 683 (853.3 and 682.7 rounded): the
    // window must end by device pixel 1280 and 1024.
    QTest::newRow("scale 1.5") << Designed << QRect(0, 0, 853, 683) << 1.5 << QPoint(235, 198);
    QTest::newRow("scale 1.25 fits")
        << Designed << QRect(0, 0, 1536, 864) << 1.25 << QPoint(288, 236);
}

void TPlacementTest::reachable() {
    QFETCH(QRect, frame);
    QFETCH(QRect, available);
    QFETCH(qreal, scale);
    QFETCH(QPoint, place);
    QCOMPARE(TPlacement::Reachable(frame, available, scale), place);
}

void TPlacementTest::wholeInDevicePixels_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<qreal>("scale");

    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024),
                                   QSize(1366, 768), QSize(1920, 1080), QSize(2560, 1440)}) {
            QTest::addRow("%dx%d at %.2f", screen.width(), screen.height(), scale)
                << screen << scale;
        }
    }
}

// On a screen of device pixels that Qt reports in logical ones, rounded, the window placed
// there lies whole on the screen wherever it can, and ends no more than a logical and a
// device pixel short of the edge it was moved against.
void TPlacementTest::wholeInDevicePixels() {
    QFETCH(QSize, screen);
    QFETCH(qreal, scale);
    const QRect available(0, 0, qRound(screen.width() / scale), qRound(screen.height() / scale));
    const QPoint at = TPlacement::Reachable(Designed, available, scale);
    const auto device = [scale](int logical) { return std::round(logical * scale); };
    const qreal right = device(at.x()) + device(Designed.width());
    const qreal bottom = device(at.y()) + device(Designed.height());
    if (device(Designed.width()) <= screen.width()) {
        QVERIFY2(right <= screen.width(), qPrintable(QString::number(right)));
        if (at.x() != Designed.x()) {
            QVERIFY2(right >= screen.width() - (1 + scale), qPrintable(QString::number(right)));
        }
    } else {
        QCOMPARE(at.x(), 0);
    }
    if (device(Designed.height()) <= screen.height()) {
        QVERIFY2(bottom <= screen.height(), qPrintable(QString::number(bottom)));
        if (at.y() != Designed.y()) {
            QVERIFY2(bottom >= screen.height() - (1 + scale), qPrintable(QString::number(bottom)));
        }
    } else {
        QCOMPARE(at.y(), 0);
    }
}

QTEST_MAIN(TPlacementTest)
#include "TPlacementTest.moc"
