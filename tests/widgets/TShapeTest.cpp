// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TShape.h"
#include "Render.h"
#include "TPanel.h"

#include <QTest>

#include <memory>

// How the ball and paddle look on the court, and that changing how a shape
// looks repaints it while setting what it already has does not.
class TShapeTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs a slot ending in _data first, then calls the slot of the same name without the
    // ending once for each row it added.
    void looks_data();
    void looks();
    void repaint_data();
    void repaint();

protected:
    // Counts the paint events of the two widgets repaint() watches, and passes them on so that
    // both are still painted.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Both pointers are only compared with the watched object. The window in repaint() owns the
    // widgets.
    QObject* FShape = nullptr;
    QObject* FMarker = nullptr;
    // Set back to zero once the window has first been painted, so that only paints after the
    // property is set count.
    int FShapePaints = 0;
    int FMarkerPaints = 0;
};

void TShapeTest::looks_data() {
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QColor>("expected");
    const QColor court(166, 202, 240);
    const QColor yellow(255, 255, 0);
    const QColor red(255, 0, 0);
    const QColor black(0, 0, 0);
    // The ball's box has its top-left corner at (10, 10) on the court, the paddle's at (40, 10).
    const QPoint ball(10, 10);
    const QPoint paddle(40, 10);
    // The positions are logical, so the same offsets serve for both ratios.
    for (int ratio : {1, 2}) {
        auto row = [ratio](const char* name, QPoint at, QColor expected) {
            QTest::addRow("x%d %s", ratio, name) << ratio << at << expected;
        };
        row("ball centre", ball + QPoint(10, 10), yellow);
        row("ball outline top", ball + QPoint(10, 0), black);
        row("ball outline left", ball + QPoint(0, 10), black);
        // The box is 20 pixels wide, so its last column is at offset 19, which is x = 29 on the
        // court.
        row("ball outline right", ball + QPoint(19, 10), black);
        row("ball outline bottom", ball + QPoint(10, 19), black);
        // Three neighbours in row 2 fix where the curve runs: offset 2 is still court, 3 is
        // outline and 4 is already fill. A thicker or shifted outline fails one of them.
        row("ball outline on the diagonal", ball + QPoint(3, 2), black);
        row("ball inside the diagonal outline", ball + QPoint(4, 2), yellow);
        row("ball inside the top outline", ball + QPoint(10, 1), yellow);
        row("ball box's top-left corner", ball, court);
        row("ball box's top-right corner", ball + QPoint(19, 0), court);
        row("ball box's bottom-left corner", ball + QPoint(0, 19), court);
        row("ball box's bottom-right corner", ball + QPoint(19, 19), court);
        row("ball box outside the diagonal", ball + QPoint(2, 2), court);
        row("paddle middle", paddle + QPoint(2, 20), red);
        row("paddle inside the top-left corner", paddle + QPoint(1, 1), red);
        // The paddle is 5 by 40, so (4, 39) is its last pixel and (3, 38) the last one inside a
        // one-pixel outline.
        row("paddle inside the bottom-right corner", paddle + QPoint(3, 38), red);
        row("paddle outline left", paddle + QPoint(0, 20), black);
        row("paddle outline right", paddle + QPoint(4, 20), black);
        row("paddle outline top", paddle + QPoint(2, 0), black);
        row("paddle outline bottom", paddle + QPoint(2, 39), black);
        row("paddle top-left corner", paddle, black);
        // Offset 5 is the first column past the paddle, x = 45, and offset 40 in the next row the
        // first line below it, y = 50.
        row("court right of the paddle", paddle + QPoint(5, 20), court);
        row("court below the paddle", paddle + QPoint(2, 40), court);
    }
}

void TShapeTest::looks() {
    QFETCH(int, ratio);
    QFETCH(QPoint, at);
    QFETCH(QColor, expected);
    TPanel court;
    court.setColor(QColor(166, 202, 240));
    court.resize(60, 60);
    // The court is the parent, so it deletes both shapes at the end of the row.
    auto* ball = new TShape(&court);
    ball->setShape(TShape::Circle);
    ball->setBrushColor(QColor(255, 255, 0));
    ball->setGeometry(10, 10, 20, 20);
    // Neither a shape nor an outline colour is set here: the expected pixels rely on a new TShape
    // being a rectangle with a black outline.
    auto* paddle = new TShape(&court);
    paddle->setBrushColor(QColor(255, 0, 0));
    paddle->setGeometry(40, 10, 5, 40);
    const QImage picture = Render(&court, ratio);
    QCOMPARE(LogicalPixel(picture, at, ratio), expected);
}

bool TShapeTest::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        // The comparison adds 1 or 0, so paints of other objects leave both counts alone.
        FShapePaints += watched == FShape;
        FMarkerPaints += watched == FMarker;
    }
    return QObject::eventFilter(watched, event);
}

void TShapeTest::repaint_data() {
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("repainted");
    QTest::newRow("new fill") << QByteArray("brushColor") << QVariant(QColor(Qt::yellow)) << true;
    // The rows for unchanged values name the defaults of a new TShape: white fill, black outline,
    // rectangle. If a default changes, its row must change too.
    QTest::newRow("same fill") << QByteArray("brushColor") << QVariant(QColor(Qt::white)) << false;
    QTest::newRow("new outline") << QByteArray("penColor") << QVariant(QColor(Qt::red)) << true;
    QTest::newRow("same outline") << QByteArray("penColor") << QVariant(QColor(Qt::black)) << false;
    QTest::newRow("new shape") << QByteArray("shape") << QVariant::fromValue(TShape::Circle)
                               << true;
    QTest::newRow("same shape") << QByteArray("shape") << QVariant::fromValue(TShape::Rectangle)
                                << false;
}

// A marker beside the shape is repainted each time; a shape that asked for
// painting too is painted in the same pass.
void TShapeTest::repaint() {
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, repainted);
    QWidget window;
    window.resize(100, 40);
    auto* shape = new TShape(&window);
    shape->setGeometry(0, 0, 20, 20);
    auto* marker = new QWidget(&window);
    marker->setGeometry(50, 0, 20, 20);
    FShape = shape;
    FMarker = marker;
    shape->installEventFilter(this);
    marker->installEventFilter(this);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Both first paints must be over before the counts are cleared, or a late one would look like
    // an answer to the property change.
    QVERIFY(QTest::qWaitFor([this] { return FShapePaints > 0 && FMarkerPaints > 0; }));

    FShapePaints = 0;
    FMarkerPaints = 0;
    // setProperty() returns false for a name that is no declared property, so a misspelt row fails
    // here instead of passing as "not repainted".
    QVERIFY(shape->setProperty(property.constData(), value));
    marker->update();
    // The marker's paint marks the end of the wait. Without it, a row that expects no repaint
    // would have no event to wait for.
    QVERIFY(QTest::qWaitFor([this] { return FMarkerPaints > 0; }));
    // Only whether the shape was painted matters, as the window system may cause more than one
    // paint.
    QCOMPARE(FShapePaints > 0, repainted);
    FShape = nullptr;
    FMarker = nullptr;
}

QTEST_MAIN(TShapeTest)
#include "TShapeTest.moc"
