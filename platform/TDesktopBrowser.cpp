// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TDesktop.h"

#include "TBrowser.h"
#include "TBrowserScreen.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

// What the program does its own way in the browser, where the page is the only desktop.

// The fonts and Qt's translations, built in: a page has no fonts for Qt, nor a folder of
// Qt's files.
static void InitResources() {
    Q_INIT_RESOURCE(browser);
}

namespace {

TBrowser Browser;

} // namespace

QList<TWindowSystem*> TDesktop::WindowSystems() {
    return {&Browser};
}

TWindowSystem& TDesktop::Current() {
    return Browser;
}

void TDesktop::ShowMainWindow(QWidget* window) {
    // Qt's page shows a plain show()'s window full-page and without a frame: the game's
    // window keeps its size and its frame, as on a desktop. Its designed place is a
    // desktop screen's; on a page the window goes where the player sees it best, in the
    // middle of the page, which its canvas then follows.
    TBrowserScreen::Show(window);
}

QString TDesktop::TranslationsFolder() {
    InitResources();
    return QStringLiteral(":/translations");
}

void TDesktop::InstallFontStandIns() {
    // Without fonts of its own, Qt's page draws every text in its one built-in face, and bold
    // as plain: Liberation Sans, with the metrics of both of the forms' fonts, stands in, cut
    // down to the game's characters and so under a name of its own (the build's).
    InitResources();
    const int regular = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Bold.ttf"));
    const QStringList standIns = QFontDatabase::applicationFontFamilies(regular);
    QFont::insertSubstitutions(QStringLiteral("Arial"), standIns);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), standIns);
}
