// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include "TApplication.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <QWindow>

class QScreen;

// A top-level window built from a stored form, with the keyboard behaviour of
// a desktop dialog: the arrow keys walk its controls in tab order, and its
// event handlers are bound so that an error they raise ends in the error box.
// The arrow keys stop at every control that Tab stops at, and at a control that
// Tab and clicks pass by when it declares itself an arrow stop: its property
// "arrowStop" (ArrowStop below) is true, declared or dynamic.
class TForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPoint designedPosition READ designedPosition WRITE setDesignedPosition)
    Q_PROPERTY(QString iconFile READ iconFile WRITE setIconFile)

public:
    static constexpr char ArrowStop[] = "arrowStop";

    explicit TForm(QWidget* parent = nullptr);

    // Where the window's frame has its top-left corner. Set before the window exists, as the
    // stored form does, Qt places the frame there (X11: north-west gravity in the size
    // hints; Windows: the frame's outer corner, less its invisible resize border).
    QPoint designedPosition() const { return pos(); }
    void setDesignedPosition(const QPoint& position) { move(position); }

    // The window's icon, read from this file (see TPicture).
    QString iconFile() const { return FIconFile; }
    void setIconFile(const QString& path);

    // The controls that the arrow keys walk, in order.
    QList<QWidget*> ArrowRing() const;

protected:
    // Binds a signal of source to a handler of the derived form, which gets the
    // source as its sender and the signal's arguments.
    template <class Form, class Source, class Signal, class... Args>
    void Bind(Source* source, Signal signal, void (Form::*handler)(QObject*, Args...)) {
        Form* form = static_cast<Form*>(this);
        connect(source, signal, this, [form, source, handler](Args... args) {
            TApplication::Guard([&] { (form->*handler)(source, args...); });
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool MoveFocusByArrow(int key);
    // Moves the window, if need be, so that all of the frame (its corner and size, and its
    // margins round the window) lies on the screen's available area (see TPlacement); the
    // window does so the first time it is shown, and whenever that area changes.
    void KeepInView(const QRect& frame, const QMargins& margins);
    void AreaChanged();
    void WatchArea(QScreen* where);

    QPointer<QWindow> FWatched;
    QString FIconFile;
    bool FShown = false;
    QMetaObject::Connection FAreaWatch;
};
