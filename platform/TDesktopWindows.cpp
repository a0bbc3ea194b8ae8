#include "TDesktop.h"

#include "TWin32.h"

#include <QCoreApplication>

// What the program does its own way on Windows.

TWindowSystem& TDesktop::Current() {
    static TWin32 win32;
    return win32;
}

QString TDesktop::TranslationsFolder() {
    // Qt's own folder would lie beside the prefix it finds from its DLL's place, which is
    // the program's folder here: the translations are shipped in a folder beside the program.
    return QCoreApplication::applicationDirPath() + QLatin1String("/translations");
}

void TDesktop::InstallFontStandIns() {
    // Windows has the fonts the forms were laid out with.
}
