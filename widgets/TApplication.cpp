#include "TApplication.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QMessageBox>

#include <stdexcept>

void TApplication::Initialize() {
    // Metric-compatible stand-ins for the fonts the window was laid out with.
    const QStringList standIns{QStringLiteral("Liberation Sans"), QStringLiteral("sans-serif")};
    QFont::insertSubstitutions(QStringLiteral("Arial"), standIns);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), standIns);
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
