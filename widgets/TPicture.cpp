// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TPicture.h"

#include <QFileInfo>
#include <QImageReader>

// Hands the reader the lower-cased suffix as its format, with content detection off: "Logo.PNG" is
// read as png.
QPixmap TPicture::Load(const QString& path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
