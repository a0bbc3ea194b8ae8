// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TBitBtn.h"
#include "Render.h"

#include <QTest>

#include <optional>

// The Close button's door picture: at its own pixels on a plain screen, and each of them a
// sharp block of the screen's pixels on a scaled one.
class TBitBtnTest : public QObject {
    Q_OBJECT

private slots:
    void doorPicture_data();
    void doorPicture();

private:
    static std::optional<QPoint> Find(const QImage& picture, const QImage& shot);
};

// Where the picture's opaque pixels stand in the shot, at their own colours.
std::optional<QPoint> TBitBtnTest::Find(const QImage& picture, const QImage& shot) {
    for (int top = 0; top + picture.height() <= shot.height(); ++top) {
        for (int left = 0; left + picture.width() <= shot.width(); ++left) {
            bool all = true;
            for (int y = 0; y < picture.height() && all; ++y) {
                for (int x = 0; x < picture.width() && all; ++x) {
                    const QRgb pixel = picture.pixel(x, y);
                    all = qAlpha(pixel) == 0 ||
                          (shot.pixel(left + x, top + y) & RGB_MASK) == (pixel & RGB_MASK);
                }
            }
            if (all) {
                return QPoint(left, top);
            }
        }
    }
    return std::nullopt;
}

void TBitBtnTest::doorPicture_data() {
    QTest::addColumn<int>("ratio");
    QTest::newRow("x1") << 1;
    QTest::newRow("x2") << 2;
    QTest::newRow("x3") << 3;
}

void TBitBtnTest::doorPicture() {
    QFETCH(int, ratio);
    TBitBtn button;
    button.setKind(TBitBtn::Close);
    button.setText(QStringLiteral("Close"));
    button.resize(75, 25);
    const QImage picture = button.icon()
                               .pixmap(button.iconSize(), 1.0)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(picture.size(), QSize(18, 18));

    // Found on a plain screen, where nothing scales it.
    const std::optional<QPoint> at = Find(picture, Render(&button, 1));
    QVERIFY2(at, "the picture is not drawn at its own pixels");

    // On a scaled screen, every opaque pixel of the picture is a block of its own colour.
    const QImage shot = Render(&button, ratio);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) == 0) {
                continue;
            }
            const QColor block = LogicalPixel(shot, *at + QPoint(x, y), ratio);
            QVERIFY2(block.isValid() && (block.rgb() & RGB_MASK) == (pixel & RGB_MASK),
                     qPrintable(QStringLiteral("picture pixel %1,%2 is blurred").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TBitBtnTest)
#include "TBitBtnTest.moc"
