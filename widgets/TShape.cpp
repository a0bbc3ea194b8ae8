// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#include "TShape.h"

#include <QPainter>

TShape::TShape(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

template <class T> void TShape::Change(T& field, const T& value) {
    if (value == field) {
        return;
    }
    field = value;
    FCircle = QImage();
    update();
}

// No shape is marked opaque, though a rectangle covers its box: Qt moves an opaque
// child by copying its picture within the window, which for a small shape costs the
// program and the X server more than drawing the two boxes again.
void TShape::setShape(Shape shape) {
    Change(FShape, shape);
}

void TShape::setBrushColor(const QColor& color) {
    Change(FBrushColor, color);
}

void TShape::setPenColor(const QColor& color) {
    Change(FPenColor, color);
}

void TShape::resizeEvent(QResizeEvent*) {
    FCircle = QImage();
}

void TShape::RenderCircle() {
    FCircle = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    FCircle.fill(Qt::transparent);
    QPainter painter(&FCircle);
    painter.setPen(QPen(FPenColor, 1));
    painter.setBrush(FBrushColor);
    painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (FShape == Rectangle) {
        // Filled bands rather than a stroked line, so the outline stays one logical
        // pixel at any screen scale.
        painter.fillRect(rect(), FPenColor);
        painter.fillRect(rect().adjusted(1, 1, -1, -1), FBrushColor);
        return;
    }
    // A crisp 1-pixel circle stroked at a finer scale comes out lopsided; the
    // one-to-one picture, blown up pixel by pixel, looks the same at every scale.
    if (FCircle.isNull()) {
        RenderCircle();
    }
    painter.drawImage(rect(), FCircle);
}
