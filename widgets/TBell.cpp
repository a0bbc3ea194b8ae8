#include "TBell.h"

#include <QApplication>
#include <QGuiApplication>

#include <canberra.h>

namespace {

ca_context* Context = nullptr;
bool CloseAtExit = false;

} // namespace

void TBell::Ring() {
    if (PlatformRings()) {
        QApplication::beep();
        return;
    }
    // A server that went away since the last ring leaves a context that can only fail:
    // a fresh one reaches the server that may have come back since.
    if (!PlayThemeBell()) {
        Close();
        PlayThemeBell();
    }
}

bool TBell::PlatformRings() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool TBell::PlayThemeBell() {
    if (!Context) {
        if (ca_context_create(&Context) != CA_SUCCESS) {
            Context = nullptr;
            return false;
        }
        const QByteArray name = QGuiApplication::applicationDisplayName().toUtf8();
        const QByteArray id = QCoreApplication::applicationName().toUtf8();
        ca_context_change_props(Context, CA_PROP_APPLICATION_NAME, name.constData(),
                                CA_PROP_APPLICATION_ID, id.constData(), nullptr);
        if (ca_context_open(Context) != CA_SUCCESS) {
            Close();
            return false;
        }
        if (!CloseAtExit) {
            qAddPostRoutine(Close);
            CloseAtExit = true;
        }
    }
    return ca_context_play(Context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Bell",
                           nullptr) == CA_SUCCESS;
}

void TBell::Close() {
    if (Context) {
        ca_context_destroy(Context);
        Context = nullptr;
    }
}
