// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QWindow>

class QWidget;

// The page as the window's desktop. Qt's screen is the page's canvas, and the page keeps the
// canvas just over the window's frame (or over the whole page once the window is
// maximised), so that the browser draws and reads back no more than the window. The page
// gives the window an area of its own (the browser's window, less the page's controls, or
// the whole display in full screen), in the window's logical pixels, with the step of the
// window's places that fall on whole device pixels; the window is placed for the player,
// as on Wayland: centred in that area when shown, when restored from maximised and when
// the area changes, and otherwise where the player's drags put it. The page is told of
// every change of the window's frame and state, and sizes and places the canvas by it.
class TBrowserScreen : public QObject {
public:
    // Shows the main window normal, in Qt's frame, centred in the page's area.
    static void Show(QWidget* window);

    // The page's calls (through the runtime): the area and step it gives the window, again
    // whenever they or the device pixel ratio change; and its full screen entered (the
    // window maximised) or left (the window as it was before).
    static void PageArea(double width, double height, int step);
    static void FullScreen(bool on);

private:
    explicit TBrowserScreen(QWidget* window);

    void Centre();
    void Report();
    void StateChanged(Qt::WindowState state);

    QPointer<QWidget> FWindow;
    QPointer<QWindow> FHandle;
    QSize FArea;
    int FStep = 1;
    qreal FRatio = 0;
    Qt::WindowState FState = Qt::WindowNoState;
    bool FFullScreen = false;
    bool FMaximisedBefore = false;
};
