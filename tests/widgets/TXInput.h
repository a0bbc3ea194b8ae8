// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QWindow;
typedef struct _XDisplay Display;

// Real pointer and keyboard input through the X server's test extension, as a
// user's devices would give it, so that grabs and delivery are the server's and
// Qt's own. Each action waits (bounded) until the watched window has taken the
// event it causes, so a test can look at the outcome at once.
class TXInput : public QObject {
    Q_OBJECT

public:
    TXInput();
    ~TXInput() override;

    bool IsOpen() const { return FDisplay != nullptr; }
    // The window whose events tell that an action has arrived.
    void Watch(QWindow* window);

    [[nodiscard]] bool MoveTo(const QPoint& global);
    // Moves where the watched window gets no event: off it with no button held.
    void Park(const QPoint& global);
    [[nodiscard]] bool Press(Qt::MouseButton button);
    [[nodiscard]] bool Release(Qt::MouseButton button);
    // A modifier key's state shows in the pointer events that follow.
    void HoldShift(bool down);
    // Lets go of every button and key still held, so that the next case starts clean.
    [[nodiscard]] bool ReleaseAll();

    int DoubleClicks() const { return FDoubleClicks; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Button(Qt::MouseButton button, bool down);
    bool WaitFor(QEvent::Type type, Qt::MouseButton button, const QPoint& global);

    Display* FDisplay = nullptr;
    QPointer<QWindow> FWindow;
    Qt::MouseButtons FHeld;
    bool FShift = false;
    QPoint FPointer{-1, -1};

    QEvent::Type FSeenType = QEvent::None;
    Qt::MouseButton FSeenButton = Qt::NoButton;
    QPoint FSeenAt;
    int FDoubleClicks = 0;
};
