// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TApplication.h"

#include "TAccessibility.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <stdexcept>

void TApplication::Initialize() {
    // The window system names the program by its class (on X11 the second half of
    // WM_CLASS), as task bars and window lists show it: that is the application's title.
    QCoreApplication::setApplicationName(Title());
    TAccessibility::Install();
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
