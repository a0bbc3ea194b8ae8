// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

// The widget as it paints itself on a screen of the given pixel ratio.
inline QImage Render(QWidget* widget, qreal ratio) {
    QPixmap pixmap(widget->size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::magenta);
    widget->render(&pixmap);
    return pixmap.toImage();
}

// The colour of one logical pixel, or an invalid colour when its device pixels
// differ (a blurred or shifted edge).
inline QColor LogicalPixel(const QImage& image, const QPoint& at, int ratio) {
    const QRgb first = image.pixel(at * ratio);
    for (int dy = 0; dy < ratio; ++dy) {
        for (int dx = 0; dx < ratio; ++dx) {
            if (image.pixel(at * ratio + QPoint(dx, dy)) != first) {
                return QColor();
            }
        }
    }
    return QColor(first);
}
