#pragma once

#include <QString>

#include <exception>
#include <utility>

// What the program's application object stands for besides Qt's own: its
// title, and the one place where an error that escapes an event handler ends.
class TApplication {
public:
    // Called before the QApplication is made: if no window system can be
    // opened, the program says so in one line and exits with status 1,
    // instead of aborting with the toolkit's own report.
    static void WatchStart(const char* programPath);
    // Called once the QApplication stands, before the window is built: ends the
    // watch, and what the toolkit said on the way goes out as usual. From then on,
    // if the window system goes away, the program says so in one line and exits
    // with status 1.
    static void Initialize();
    // Called once the event loop has returned and the window is gone, with the
    // status to end with: returns it, or ends the program there where tearing the
    // platform down could hang.
    static int Finish(int status);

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
