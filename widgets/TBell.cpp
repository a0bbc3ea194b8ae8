#include "TBell.h"

#include <QApplication>
#include <QGuiApplication>

#include <canberra.h>
#include <dlfcn.h>

namespace {

// libcanberra's calls, looked up in the library once it is loaded at the first ring.
struct TCanberra {
    decltype(&ca_context_create) Create = nullptr;
    decltype(&ca_context_change_props) ChangeProps = nullptr;
    decltype(&ca_context_open) Open = nullptr;
    decltype(&ca_context_play) Play = nullptr;
    decltype(&ca_context_destroy) Destroy = nullptr;
};

const TCanberra* Canberra = nullptr;
ca_context* Context = nullptr;
bool CloseAtExit = false;

template <class Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The library, or null where it is not installed; looked for once.
const TCanberra* LoadCanberra() {
    static const TCanberra* const loaded = []() -> const TCanberra* {
        void* library = dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            return nullptr;
        }
        static TCanberra calls;
        if (Find(library, "ca_context_create", calls.Create) &&
            Find(library, "ca_context_change_props", calls.ChangeProps) &&
            Find(library, "ca_context_open", calls.Open) &&
            Find(library, "ca_context_play", calls.Play) &&
            Find(library, "ca_context_destroy", calls.Destroy)) {
            return &calls;
        }
        dlclose(library);
        return nullptr;
    }();
    return loaded;
}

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
        Canberra = LoadCanberra();
        if (!Canberra) {
            return false;
        }
        if (Canberra->Create(&Context) != CA_SUCCESS) {
            Context = nullptr;
            return false;
        }
        const QByteArray name = QGuiApplication::applicationDisplayName().toUtf8();
        const QByteArray id = QCoreApplication::applicationName().toUtf8();
        Canberra->ChangeProps(Context, CA_PROP_APPLICATION_NAME, name.constData(),
                              CA_PROP_APPLICATION_ID, id.constData(), nullptr);
        if (Canberra->Open(Context) != CA_SUCCESS) {
            Close();
            return false;
        }
        if (!CloseAtExit) {
            qAddPostRoutine(Close);
            CloseAtExit = true;
        }
    }
    return Canberra->Play(Context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Bell",
                          nullptr) == CA_SUCCESS;
}

void TBell::Close() {
    if (Context) {
        Canberra->Destroy(Context);
        Context = nullptr;
    }
}
