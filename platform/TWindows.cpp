#include "TWindows.h"

#include <windows.h>

void TWindows::Ring() {
    // The default beep sound of the user's sound scheme, as Windows programs ring it.
    MessageBeep(MB_OK);
}

void TWindows::PublishIconName(QWindow*, const QString&) {
    // The taskbar names a window by its title: there is no icon name of its own.
}

const char* TWindows::LostConnection(const QString&) const {
    return nullptr;
}

int TWindows::Finish(int status) {
    return status;
}
