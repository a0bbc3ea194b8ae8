// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TDesktop.h"

#include "TWindowSystem.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QList>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <tuple>
#include <utility>

namespace {

QByteArray StartProgram;
// The window systems that may be the one that could not be opened.
QList<TWindowSystem*> StartSystems;
QList<std::tuple<QtMsgType, QString, QString>> StartMessages;

void StartMessageHandler(QtMsgType type, const QMessageLogContext& context,
                         const QString& message) {
    if (type != QtFatalMsg) {
        StartMessages.append({type, QString::fromUtf8(context.category), message});
        return;
    }
    QByteArray line = StartProgram + ": cannot open a window: no display could be opened";
    for (const auto& [earlierType, category, text] : StartMessages) {
        for (const TWindowSystem* system : StartSystems) {
            if (const QByteArray display = system->UnopenedDisplay(category, text);
                !display.isEmpty()) {
                line = StartProgram + ": cannot open " + display;
            }
        }
    }
    std::fputs(line.append('\n').constData(), stderr);
    std::_Exit(1);
}

QtMessageHandler RunOutput = nullptr;
// Chosen on the main thread before the handler below may read it from any thread.
const TWindowSystem* Watched = nullptr;
std::atomic_flag DisplayLost;

void RunMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (const char* says = Watched->LostConnection(message)) {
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
        std::fputs((program + ": " + says + '\n').constData(), stderr);
        std::_Exit(1);
    }
    if (RunOutput) {
        RunOutput(type, context, message);
    }
}

} // namespace

void TDesktop::WatchStart(const char* programPath) {
    StartProgram = QFileInfo(QString::fromLocal8Bit(programPath)).fileName().toLocal8Bit();
    StartSystems = WindowSystems();
    qInstallMessageHandler(StartMessageHandler);
}

void TDesktop::WatchConnection() {
    if (qInstallMessageHandler(nullptr) == StartMessageHandler) {
        // The start went well: what the toolkit said on the way goes out as usual.
        for (const auto& [type, category, text] : std::exchange(StartMessages, {})) {
            const QByteArray categoryName = category.toUtf8();
            const QMessageLogContext context(nullptr, 0, nullptr, categoryName.constData());
            qt_message_output(type, context, text);
        }
    }
    Watched = &Current();
    Current().WatchApplication();
    RunOutput = qInstallMessageHandler(RunMessageHandler);
}

int TDesktop::Finish(int status) {
    return Current().Finish(status);
}

void TDesktop::Ring() {
    Current().Ring();
}

void TDesktop::PublishIconName(QWindow* window, const QString& name) {
    Current().PublishIconName(window, name);
}

QMargins TDesktop::FrameMargins(QWindow* window) {
    return Current().FrameMargins(window);
}
