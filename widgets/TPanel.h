#pragma once

#include "TShiftState.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QWindow;

// The court: a plain coloured surface in a lowered 1-pixel bevel, which reports
// pointer movement over itself. A left press on its own surface captures the
// pointer until release, and movement anywhere is reported meanwhile; a left
// press anywhere else in the window (children included) keeps it silent until
// release. The other buttons capture nothing.
class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)

public:
    explicit TPanel(QWidget* parent = nullptr);

    QColor color() const { return FColor; }
    void setColor(const QColor& color);

signals:
    // Pointer movement over the court's own surface (and anywhere while a left press on the
    // surface holds the pointer), in the panel's coordinates, as signed 16-bit values.
    void mouseMoved(TShiftState shift, qint16 x, qint16 y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    enum Capture { Free, Court, Elsewhere };

    void WatchWindow();
    void Pointer(const QMouseEvent& event);

    QColor FColor;
    Capture FCapture = Free;
    QPointer<QWindow> FWatched;
};
