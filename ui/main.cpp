// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TApplication.h"
#include "TDesktop.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    TDesktop::WatchStart(argv[0]);
    // The program reads no arguments, and the toolkit is shown none of them, so that
    // none of its own options changes the window. The window system is still chosen
    // through the environment (QT_QPA_PLATFORM). On Windows too: Qt's options are read
    // from the argv given here alone, and QCoreApplication::arguments() turns to the
    // process's command line only when that argv is main's own.
    int toolkitArgc = argc > 0 ? 1 : 0;
    char* toolkitArgv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication application(toolkitArgc, toolkitArgv);
    TDesktop::WatchConnection();
    TApplication::Initialize();
    TForm1::InstallFonts();
    TForm1::InstallTranslation();
    int status = 0;
    {
        TForm1 Form1;
        TDesktop::ShowMainWindow(&Form1);
        status = application.exec();
    }
    return TDesktop::Finish(status);
}
