// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TCanberra.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <canberra.h>
#include <dlfcn.h>

namespace {

// libcanberra's calls, looked up in the library once it is loaded at the first ring.
struct TCalls {
    // decltype takes only the types from the library's header; naming the functions this way makes
    // no reference for the linker to resolve.
    decltype(&ca_context_create) Create = nullptr;
    decltype(&ca_context_change_props) ChangeProps = nullptr;
    decltype(&ca_context_open) Open = nullptr;
    decltype(&ca_context_play) Play = nullptr;
    decltype(&ca_context_destroy) Destroy = nullptr;
};

// Set before Context is created, so a non-null Context implies that Calls can be used; Close
// relies on this.
const TCalls* Calls = nullptr;
ca_context* Context = nullptr;
// Stays true after Close, so a reopened context does not register the exit routine again.
bool CloseAtExit = false;

// Takes the pointer type from the member passed in, and reports a missing symbol as false.
template <class Function> bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The library, or null where it is not installed; looked for once.
const TCalls* Load() {
    // The static's initialiser runs once, so a failure is remembered as well: a library installed
    // later is not noticed until the program restarts.
    static const TCalls* const loaded = []() -> const TCalls* {
        void* library = dlopen(TCanberra::LibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            return nullptr;
        }
        // Static because the returned pointer outlives this lambda.
        static TCalls calls;
        // All five calls are found or the library is given up, so callers need not test single
        // pointers.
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

bool TCanberra::PlayBell() {
    if (!Context) {
        Calls = Load();
        if (!Calls) {
            return false;
        }
        if (Calls->Create(&Context) != CA_SUCCESS) {
            // Null makes the next ring try again from the start.
            Context = nullptr;
            return false;
        }
        const QByteArray name = QGuiApplication::applicationDisplayName().toUtf8();
        const QByteArray id = QCoreApplication::applicationName().toUtf8();
        // The result is ignored, so failing to set the names does not prevent the bell. The null
        // ends the argument list.
        Calls->ChangeProps(Context, CA_PROP_APPLICATION_NAME, name.constData(),
                           CA_PROP_APPLICATION_ID, id.constData(), nullptr);
        if (Calls->Open(Context) != CA_SUCCESS) {
            // Destroys the unopened context; otherwise the next ring would skip the set-up and
            // play on it.
            Close();
            return false;
        }
        if (!CloseAtExit) {
            qAddPostRoutine(Close);
            CloseAtExit = true;
        }
    }
    // Success means that the sound was accepted, not that it has finished. A failure keeps
    // Context, so later rings reuse it until Close is called.
    return Calls->Play(Context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION, "Bell",
                       nullptr) == CA_SUCCESS;
}

// Repeated calls do nothing once Context is null. The library stays loaded, so Calls remains valid
// for the next ring.
void TCanberra::Close() {
    if (Context) {
        Calls->Destroy(Context);
        Context = nullptr;
    }
}
