#include "TApplication.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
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

    // The window system names the program by its class (on X11 the second half of
    // WM_CLASS), as task bars and window lists show it: that is the application's title.
    QCoreApplication::setApplicationName(Title());

    // Metric-compatible stand-ins for the fonts the window was laid out with.
    const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")};
    QFont::insertSubstitutions(QStringLiteral("Arial"), standIns);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), standIns);
    // The window's own font is the program's default too, so that nothing is
    // ever laid out in, or loads, a font the window does not show.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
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
