// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TDesktop.h"

#include "TWayland.h"
#include "TX11.h"

#include <QFont>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QWidget>

// What the program does its own way on Linux: X11 or Wayland, chosen at run time.

namespace {

TX11 X11;
TWayland Wayland;

} // namespace

QList<TWindowSystem*> TDesktop::WindowSystems() {
    return {&X11, &Wayland};
}

TWindowSystem& TDesktop::Current() {
    // The platform stays what it was when the QApplication was made: chosen once, at the
    // first call, which comes after that.
    static TWindowSystem& chosen =
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
            ? static_cast<TWindowSystem&>(Wayland)
            : static_cast<TWindowSystem&>(X11);
    return chosen;
}

void TDesktop::ShowMainWindow(QWidget* window) {
    window->show();
}

QString TDesktop::TranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void TDesktop::InstallFontStandIns() {
    // Liberation Sans has the metrics of both; a desktop without it takes its sans-serif.
    const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")};
    QFont::insertSubstitutions(QStringLiteral("Arial"), standIns);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), standIns);
}
