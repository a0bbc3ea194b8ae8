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
class XInput : public QObject {
    Q_OBJECT

public:
    XInput();
    ~XInput() override;

    bool isOpen() const { return FDisplay != nullptr; }
    // The window whose events tell that an action has arrived.
    void watch(QWindow* window);

    [[nodiscard]] bool moveTo(const QPoint& global);
    // Moves where the watched window gets no event: off it with no button held.
    void park(const QPoint& global);
    [[nodiscard]] bool press(Qt::MouseButton button);
    [[nodiscard]] bool release(Qt::MouseButton button);
    // A modifier key's state shows in the pointer events that follow.
    void holdShift(bool down);
    // Lets go of every button and key still held, so that the next case starts clean.
    [[nodiscard]] bool releaseAll();

    int doubleClicks() const { return FDoubleClicks; }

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
