// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

#include <exception>
#include <utility>

// What the program's application object stands for besides Qt's own: its
// title, and the one place where an error that escapes an event handler ends.
class TApplication {
public:
    // Called once the QApplication stands, before the window is built: the window system
    // names the program by the application's title, and assistive technology knows our
    // controls.
    static void Initialize();

    // The program file's name without its folder, cut at its first full stop,
    // every character after the first in lower case.
    static QString TitleFromFileName(const QString& path);
    static QString Title();

    // Shows the error in a modal box titled with the application's title; the
    // program then carries on.
    static void ShowException(const std::exception& error);
    static QString MessageText(const QString& message);

    // Runs an event handler; nothing it throws travels on into Qt's event loop.
    template <class Handler> static void Guard(Handler&& handler) noexcept {
        try {
            std::forward<Handler>(handler)();
        } catch (const std::exception& error) {
            ShowException(error);
        } catch (...) {
            ShowUnknownException();
        }
    }

private:
    static void ShowUnknownException();
};
