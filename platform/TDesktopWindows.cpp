// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TDesktop.h"

#include "TWin32.h"

#include <QCoreApplication>
#include <QWidget>

#include <windows.h>

// What the program does its own way on Windows.

namespace {

TWin32 Win32;

} // namespace

QList<TWindowSystem*> TDesktop::WindowSystems() {
    return {&Win32};
}

TWindowSystem& TDesktop::Current() {
    return Win32;
}

void TDesktop::ShowMainWindow(QWidget* window) {
    // The show command that whoever started the program asked for (start /max, a shortcut
    // set to run maximised), which Windows hands the process in its start-up information.
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    const WORD command =
        (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWNORMAL;
    switch (command) {
    case SW_SHOWMAXIMIZED:
        window->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        window->showMinimized();
        break;
    default:
        window->show();
        break;
    }
}

QString TDesktop::TranslationsFolder() {
    // Qt's own folder would lie beside the prefix it finds from its DLL's place, which is
    // the program's folder here: the translations are shipped in a folder beside the program.
    return QCoreApplication::applicationDirPath() + QLatin1String("/translations");
}

void TDesktop::InstallFontStandIns() {
    // Windows has the fonts the forms were laid out with.
}
