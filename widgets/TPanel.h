// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TShiftState.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

class QWindow;

// A plain coloured surface in a lowered 1-pixel bevel, for other controls to lie
// on, which reports pointer movement over itself. A left press on its own surface
// captures the pointer until release, and movement anywhere is reported meanwhile;
// a left press anywhere else in the window (children included) keeps it silent
// until release. The other buttons capture nothing. Tab and clicks pass the panel
// by, but it is a stop of its form's arrow keys unless arrowStop is turned off.
class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool arrowStop READ arrowStop WRITE setArrowStop)

public:
    explicit TPanel(QWidget* parent = nullptr);

    QColor color() const { return FColor; }
    void setColor(const QColor& color);

    bool arrowStop() const { return FArrowStop; }
    void setArrowStop(bool stop) { FArrowStop = stop; }

signals:
    // Pointer movement over the panel's own surface (and anywhere while a left press on the
    // surface holds the pointer), in the panel's coordinates, as signed 16-bit values.
    void mouseMoved(TShiftState shift, qint16 x, qint16 y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    enum Capture { Free, Surface, Elsewhere };

    void WatchWindow();
    void Pointer(const QMouseEvent& event);

    QColor FColor;
    bool FArrowStop = true;
    Capture FCapture = Free;
    QPointer<QWindow> FWatched;
};
