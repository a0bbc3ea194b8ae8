// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TForm.h"

#include "TDesktop.h"
#include "TPicture.h"
#include "TPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <utility>

TForm::TForm(QWidget* parent) : QWidget(parent) {
    // Task bars and window lists name a window by its icon name: the application's title,
    // while the caption stays the form's own.
    setWindowIconText(TApplication::Title());
}

void TForm::setIconFile(const QString& path) {
    FIconFile = path;
    setWindowIcon(QIcon(TPicture::Load(path)));
}

void TForm::KeepInView(const QRect& frame, const QMargins& margins) {
    const QWindow* handle = windowHandle();
    const QScreen* where = handle->screen();
    // A maximised or minimised window is placed by the window system.
    if (!where ||
        (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        return;
    }
    const QPoint place =
        TPlacement::Reachable(frame, where->availableGeometry(), where->devicePixelRatio());
    if (place != frame.topLeft()) {
        // A move puts the window's own corner where Qt believes the frame leaves it, which
        // is where the frame goes only once Qt knows the frame: the corner is put inside
        // the frame the window system told.
        const QPoint inside = geometry().topLeft() - pos();
        move(place + QPoint(margins.left(), margins.top()) - inside);
    }
}

void TForm::AreaChanged() {
    QWindow* handle = windowHandle();
    if (!handle || !isVisible()) {
        return;
    }
    // Kept in view from where it is, wherever the user or the program put it.
    KeepInView(frameGeometry(), handle->frameMargins());
}

void TForm::WatchArea(QScreen* where) {
    disconnect(FAreaWatch);
    if (where) {
        FAreaWatch = connect(where, &QScreen::availableGeometryChanged, this, &TForm::AreaChanged);
    }
}

void TForm::showEvent(QShowEvent*) {
    // A screen too small for the designed place, or scaled so that it is, would leave part
    // of the window, and so of its controls, out of reach.
    if (!std::exchange(FShown, true) && windowHandle()) {
        // The frame's corner is where the window was put: the window system puts the frame
        // there, round the window.
        const QMargins margins = TDesktop::FrameMargins(windowHandle());
        KeepInView(QRect(pos(), size().grownBy(margins)), margins);
        // And again whenever the screen's available area changes (another resolution, a
        // page made smaller).
        WatchArea(windowHandle()->screen());
        connect(windowHandle(), &QWindow::screenChanged, this, &TForm::WatchArea);
    }
    // Arrow keys reach the focused control first, and buttons would take them;
    // the form looks at them on its window, before any control does.
    QWindow* handle = windowHandle();
    if (handle == FWatched) {
        return;
    }
    if (FWatched) {
        FWatched->removeEventFilter(this);
    }
    FWatched = handle;
    if (FWatched) {
        FWatched->installEventFilter(this);
        // Where the window system keeps an icon name apart from Qt's own, the form's is
        // written there too.
        TDesktop::PublishIconName(FWatched, windowIconText());
    }
}

QList<QWidget*> TForm::ArrowRing() const {
    // Every control that can hold the focus, in tab order; declared arrow stops
    // join too, though Tab and clicks pass them by. Qt keeps controls that take no
    // focus out of the tab order, so such a stop stands where the stored form
    // created it.
    QList<QWidget*> ring;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        const bool stop = (w->focusPolicy() & Qt::TabFocus) || w->property(ArrowStop).toBool();
        if (!stop || !w->isEnabled() || !w->isVisibleTo(this) || w->window() != this) {
            continue;
        }
        const bool inside = std::any_of(ring.cbegin(), ring.cend(), [w](const QWidget* outer) {
            return outer->isAncestorOf(w);
        });
        if (!inside) {
            ring.append(w);
        }
    }
    return ring;
}

bool TForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FWatched && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift and Ctrl change nothing in the walk; with Alt or the logo key held the
        // arrows are the system's.
        if (!(key->modifiers() & (Qt::AltModifier | Qt::MetaModifier))) {
            return MoveFocusByArrow(key->key());
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool TForm::MoveFocusByArrow(int key) {
    int step = 0;
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = -1;
        break;
    default:
        return false;
    }
    QWidget* focus = QApplication::focusWidget();
    // Text fields keep their arrow keys.
    if (!focus || focus->window() != this || focus->testAttribute(Qt::WA_InputMethodEnabled)) {
        return false;
    }
    const QList<QWidget*> ring = ArrowRing();
    const auto current = std::find_if(ring.cbegin(), ring.cend(), [focus](const QWidget* w) {
        return w == focus || w->isAncestorOf(focus);
    });
    if (current == ring.cend()) {
        return false;
    }
    const qsizetype index = (current - ring.cbegin() + step + ring.size()) % ring.size();
    QWidget* next = ring[index];
    next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // As Tab does, a scrolling area brings the newly focused control into view.
    for (QWidget* outer = next->parentWidget(); outer && outer != this;
         outer = outer->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(outer)) {
            area->ensureWidgetVisible(next);
        }
    }
    return true;
}
