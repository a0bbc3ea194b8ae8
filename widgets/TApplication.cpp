#include "TApplication.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <tuple>
#include <utility>

namespace {

QByteArray StartProgram;
QList<std::tuple<QtMsgType, QString, QString>> StartMessages;

void StartMessageHandler(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type != QtFatalMsg) {
        StartMessages.append({type, QString::fromUtf8(context.category), message});
        return;
    }
    QByteArray line = StartProgram + ": cannot open a window: no display could be opened";
    for (const auto& [earlierType, category, text] : StartMessages) {
        if (category.startsWith(QLatin1String("qt.qpa")) &&
            text.contains(QLatin1String("display"))) {
            const QByteArray display = qgetenv("DISPLAY");
            line = StartProgram + ": cannot open display" +
                   (display.isEmpty() ? QByteArray() : " " + display);
            break;
        }
    }
    std::fputs(line.append('\n').constData(), stderr);
    std::_Exit(1);
}

QtMessageHandler RunOutput = nullptr;
std::atomic_flag DisplayLost;

// What the toolkit says before it ends the program because its window system has gone
// away, and what the program says instead.
struct TLostDisplay {
    const char* Said;
    const char* Says;
};
constexpr TLostDisplay LostDisplays[] = {
    {"The X11 connection broke", "the X server has gone away"},
    {"The Wayland connection broke", "the Wayland compositor has gone away"},
    {"The Wayland connection experienced a fatal error", "the Wayland compositor has gone away"},
};

void RunMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    for (const TLostDisplay& lost : LostDisplays) {
        if (!message.startsWith(QLatin1String(lost.Said))) {
            continue;
        }
        // Qt would say it from more than one thread and run the exit handlers on a
        // toolkit still standing: one line, once, and out.
        if (DisplayLost.test_and_set()) {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::hours(1));
            }
        }
        const QByteArray program = StartProgram.isEmpty()
                                       ? QCoreApplication::applicationName().toLocal8Bit()
                                       : StartProgram;
        std::fputs((program + ": " + lost.Says + '\n').constData(), stderr);
        std::_Exit(1);
    }
    if (RunOutput) {
        RunOutput(type, context, message);
    }
}

} // namespace

void TApplication::WatchStart(const char* programPath) {
    StartProgram = QFileInfo(QString::fromLocal8Bit(programPath)).fileName().toLocal8Bit();
    qInstallMessageHandler(StartMessageHandler);
}

void TApplication::Initialize() {
    if (qInstallMessageHandler(nullptr) == StartMessageHandler) {
        // The start went well: what the toolkit said on the way goes out as usual.
        for (const auto& [type, category, text] : std::exchange(StartMessages, {})) {
            const QByteArray categoryName = category.toUtf8();
            const QMessageLogContext context(nullptr, 0, nullptr, categoryName.constData());
            qt_message_output(type, context, text);
        }
    }
    RunOutput = qInstallMessageHandler(RunMessageHandler);

    // The window system names the program by its class (on X11 the second half of
    // WM_CLASS), as task bars and window lists show it: that is the application's title.
    QCoreApplication::setApplicationName(Title());
}

int TApplication::Finish(int status) {
    // Qt 6.4's Wayland platform can wait for ever in its display's teardown: its event
    // thread waits on a read that the main thread has begun and never finishes. The
    // window is gone and nothing is kept, so there the program leaves at once (and a
    // sanitizer build checks for leaks on X11 only, where everything is torn down).
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return status;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

QString TApplication::TitleFromFileName(const QString& path) {
    const QString name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString TApplication::Title() {
    return TitleFromFileName(QCoreApplication::applicationFilePath());
}

QString TApplication::MessageText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
}

void TApplication::ShowException(const std::exception& error) {
    QMessageBox box(QMessageBox::Critical, Title(), MessageText(QString::fromUtf8(error.what())),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void TApplication::ShowUnknownException() {
    ShowException(std::runtime_error("Unknown error"));
}
