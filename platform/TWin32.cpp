#include "TWin32.h"

#include <windows.h>

void TWin32::Ring() {
    // The default beep sound of the user's sound scheme, as Windows programs ring it.
    MessageBeep(MB_OK);
}

void TWin32::PublishIconName(QWindow*, const QString&) {
    // The taskbar names a window by its title: there is no icon name of its own.
}

const char* TWin32::LostConnection(const QString&) const {
    return nullptr;
}

int TWin32::Finish(int status) {
    return status;
}
