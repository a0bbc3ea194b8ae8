// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TRally.h"

#include <QRect>
#include <QTimer>
#include <QWidget>

// The least a court can do to show this game's motion: one widget that paints
// a disc bouncing at a fixed step every 10 ms and a paddle at the pointer's
// height, and asks for nothing but the boxes that changed to be repainted. The
// disc starts moving on the first press in the window.
class TFloorCourt : public QWidget {
public:
    explicit TFloorCourt(QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Step();

    QTimer FTimer;
    // The game's serve point and start paddle, with their sizes.
    QRect FDisc{TRally::ServeLeft, TRally::ServeTop, TRally::BallStart.Width,
                TRally::BallStart.Height};
    QRect FPaddle{TRally::PaddleStart.Left, TRally::PaddleStart.Top, TRally::PaddleStart.Width,
                  TRally::PaddleStart.Height};
    // The step of the game's first serve, so both programs move alike.
    int FDeltaX = 8;
    int FDeltaY = 6;
};
