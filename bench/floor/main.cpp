// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TFloorCourt.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include <cstring>

namespace {

QLabel* AddText(QWidget* window, const char* text, int pointSize, bool bold, const QRect& where) {
    auto* label = new QLabel(QString::fromLatin1(text), window);
    QFont font(QStringLiteral("Liberation Sans"), pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setGeometry(where);
    return label;
}

} // namespace

// With --text the floor also shows the game's four texts in the game's fonts,
// so that what text costs (the font database, the font files) is on both sides.
int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setGeometry(288, 236, 609, 457);
    TFloorCourt court(&window);
    if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
        AddText(&window, "Lancer", 8, false, QRect(16, 416, 75, 25));
        AddText(&window, "Quitter", 8, false, QRect(256, 416, 89, 25));
        AddText(&window, "Ton score:", 12, true, QRect(392, 416, 100, 25));
        AddText(&window, "0", 18, true, QRect(504, 408, 80, 40));
    }
    window.show();
    return application.exec();
}
