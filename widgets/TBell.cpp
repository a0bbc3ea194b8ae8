#include "TBell.h"

#include <QApplication>
#include <QGuiApplication>

#include <canberra.h>

namespace {

ca_context* FContext = nullptr;
bool FCloseAtExit = false;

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
    if (!FContext) {
        if (ca_context_create(&FContext) != CA_SUCCESS) {
            FContext = nullptr;
            return false;
        }
        const QByteArray name = QGuiApplication::applicationDisplayName().toUtf8();
        const QByteArray id = QCoreApplication::applicationName().toUtf8();
        ca_context_change_props(FContext, CA_PROP_APPLICATION_NAME, name.constData(),
                                CA_PROP_APPLICATION_ID, id.constData(), nullptr);
        if (ca_context_open(FContext) != CA_SUCCESS) {
            Close();
            return false;
        }
        if (!FCloseAtExit) {
            qAddPostRoutine(Close);
            FCloseAtExit = true;
        }
    }
    return ca_context_play(FContext, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Bell",
                           nullptr) == CA_SUCCESS;
}

void TBell::Close() {
    if (FContext) {
        ca_context_destroy(FContext);
        FContext = nullptr;
    }
}
