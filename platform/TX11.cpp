#include "TX11.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

void TX11::Ring() {
    QApplication::beep();
}

void TX11::PublishIconName(QWindow* window, const QString& name) {
#if QT_CONFIG(xcb)
    // Qt 6.4's xcb platform writes the icon name only as the EWMH property; window lists
    // that keep to the ICCCM read WM_ICON_NAME, in Latin-1 where the name allows. It can go
    // once E2E.TaskBar finds WM_ICON_NAME set without it.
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

int TX11::Finish(int status) {
    // Everything is torn down, as a sanitizer build's leak check wants.
    return status;
}
