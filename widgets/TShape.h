// SPDX-FileCopyrightText: 2026 The Zabrolo developers
//
// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A plain figure that fills its box: a rectangle, or the circle inscribed in
// the box. Solid fill with a 1-pixel outline, drawn crisp in logical pixels.
class TShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Shape shape READ shape WRITE setShape)
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)

public:
    enum Shape { Rectangle, Circle };
    Q_ENUM(Shape)

    explicit TShape(QWidget* parent = nullptr);

    Shape shape() const { return FShape; }
    void setShape(Shape shape);

    QColor brushColor() const { return FBrushColor; }
    void setBrushColor(const QColor& color);

    QColor penColor() const { return FPenColor; }
    void setPenColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sets a property that the picture depends on, and redraws if it changed.
    template <class T> void Change(T& field, const T& value);
    void RenderCircle();

    Shape FShape = Rectangle;
    QColor FBrushColor = Qt::white;
    QColor FPenColor = Qt::black;
    // The circle at one logical pixel per pixel, made again only when the box or a colour changes.
    QImage FCircle;
};
