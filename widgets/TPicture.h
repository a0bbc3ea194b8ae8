// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QPixmap>
#include <QString>

// Pictures of the program's own, read in the format their file name gives. Qt's own
// reading asks every image plugin whether it knows the file before it tries the format it
// has built in, which loads all those plugins (and their libraries) for a PNG or an XPM
// that needs none of them.
class TPicture {
public:
    // The picture, or a null pixmap if the file cannot be read in its named format.
    static QPixmap Load(const QString& path);
};
