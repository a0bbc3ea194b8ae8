// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QMargins>
#include <QString>

class QWidget;
class QWindow;
class TWindowSystem;

// Everything the program does differently per platform, in one place: the bell, the icon
// name, what it says when no window system opens or the one it runs on goes away, how it
// leaves, how its window is shown, where Qt's own translations are and which fonts stand in
// for the form's. The platform's own source file (TDesktopLinux.cpp, TDesktopWindows.cpp,
// TDesktopBrowser.cpp), chosen by CMake (cmake/Platform<Name>.cmake), says what differs
// there; on Linux the window system, X11 or Wayland, is known from Qt's platform name once
// the QApplication stands.
class TDesktop {
public:
    // Called before the QApplication is made: if no window system can be opened, the program
    // says so in one line and exits with status 1, instead of aborting with the toolkit's
    // own report.
    static void WatchStart(const char* programPath);
    // Called once the QApplication stands, before the window is built: ends the start's
    // watch, and what the toolkit said on the way goes out as usual. From then on, if the
    // window system goes away, the program says so in one line and exits with status 1.
    static void WatchConnection();
    // Called once the event loop has returned and the window is gone, with the status to end
    // with: returns it, or ends the program there where tearing the platform down could hang.
    static int Finish(int status);

    // Shows the program's main window as the platform asks it to be shown at start: on
    // Windows maximised or minimised when the program was started so, normal otherwise.
    static void ShowMainWindow(QWidget* window);

    static void Ring();
    static void PublishIconName(QWindow* window, const QString& name);
    // The frame the window system will put round the window, made but not yet shown, in the
    // window's logical pixels; none where the window system cannot tell it beforehand.
    static QMargins FrameMargins(QWindow* window);
    // The folder that holds Qt's own translations: the system's Qt's on Linux, the one
    // shipped beside the program on Windows.
    static QString TranslationsFolder();
    // Where the platform lacks the Windows fonts that forms are laid out with ("MS Sans
    // Serif", "Arial"), fonts of the same metrics stand in for them. Called once the
    // QApplication stands, before the first form is made.
    static void InstallFontStandIns();

private:
    // The window systems the program knows on this platform, and the one in use.
    static QList<TWindowSystem*> WindowSystems();
    static TWindowSystem& Current();
};
