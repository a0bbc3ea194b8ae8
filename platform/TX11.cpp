// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TX11.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <QMargins>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

namespace {

template <class Reply> using TReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply> TReply<Reply> Owned(Reply* reply) {
    return TReply<Reply>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto reply = Owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit values, empty where the window has none.
QList<uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                         xcb_atom_t type, uint32_t count) {
    const auto reply = Owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, count), nullptr));
    if (!reply || reply->format != 32 || reply->type != type) {
        return {};
    }
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return QList<uint32_t>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

} // namespace
#endif

void TX11::Ring() {
    QApplication::beep();
}

void TX11::PublishIconName(QWindow* window, const QString& name) {
#if QT_CONFIG(xcb)
    // Qt 6.4's xcb platform writes the icon name only as the EWMH property; window lists
    // that keep to the ICCCM read WM_ICON_NAME, in Latin-1 where the name allows. It can go
    // once X11.TaskBar finds WM_ICON_NAME set without it.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        return;
    }
    const bool latin1 =
        std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 0x100; });
    const QByteArray text = latin1 ? name.toLatin1() : name.toUtf8();
    xcb_connection_t* connection = x11->connection();
    xcb_atom_t type = XCB_ATOM_STRING;
    if (!latin1) {
        const QByteArray utf8 = QByteArrayLiteral("UTF8_STRING");
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, utf8.size(), utf8.constData()), nullptr);
        if (!reply) {
            return;
        }
        type = reply->atom;
        std::free(reply);
    }
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_ICON_NAME, type, 8,
                        static_cast<uint32_t>(text.size()), text.constData());
#else
    Q_UNUSED(window);
    Q_UNUSED(name);
#endif
}

QMargins TX11::FrameMargins(QWindow* window) {
#if QT_CONFIG(xcb)
    // Qt learns the frame only once the window manager has framed the shown window, and
    // reports passing guesses on the way. A window manager that offers the EWMH request
    // _NET_REQUEST_FRAME_EXTENTS tells it before: it writes the frame it will put round the
    // window into the window's _NET_FRAME_EXTENTS (left, right, top, bottom).
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        return window->frameMargins();
    }
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    const QList<uint32_t> offered =
        Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 1024);
    if (request == XCB_ATOM_NONE || !offered.contains(request)) {
        return window->frameMargins();
    }
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    // The window manager answers at once; one that does not is not waited for long.
    for (int round = 0; round < 50; ++round) {
        const QList<uint32_t> frame = Property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
        if (frame.size() == 4) {
            const qreal scale = window->devicePixelRatio();
            const auto logical = [scale](uint32_t device) {
                return static_cast<int>(std::lround(device / scale));
            };
            return {logical(frame[0]), logical(frame[2]), logical(frame[1]), logical(frame[3])};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
#endif
    return window->frameMargins();
}

QByteArray TX11::UnopenedDisplay(const QString& category, const QString& message) const {
    // What Qt 6.4's xcb platform says when it cannot reach the X server ("could not connect
    // to display :0"); Robustness.NoDisplay fails when the display goes unnamed.
    if (!category.startsWith(QLatin1String("qt.qpa.xcb")) ||
        !message.startsWith(QLatin1String("could not connect to display"))) {
        return {};
    }
    const QByteArray display = qgetenv("DISPLAY");
    return display.isEmpty() ? QByteArrayLiteral("display") : "display " + display;
}

const char* TX11::LostConnection(const QString& message) const {
    // What Qt 6.4's xcb platform says, and then exits on, when the connection to the X
    // server fails ("The X11 connection broke (error N). Did the X11 server die?", or with
    // xcb's reason). Robustness.ServerGone kills the server under the game and fails when
    // the program's own line is missing: that is where a change of Qt's wording shows.
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        return "the X server has gone away";
    }
    return nullptr;
}
