#pragma once
#include <QWidget>
#include <QColor>
class TShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(Shape shape READ shape WRITE setShape)
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)
public:
    enum Shape { Rectangle, Circle };
    Q_ENUM(Shape)
    explicit TShape(QWidget* parent = nullptr) : QWidget(parent) {}
    Shape shape() const { return s; } void setShape(Shape v) { s = v; }
    QColor brushColor() const { return b; } void setBrushColor(QColor v) { b = v; }
    QColor penColor() const { return p; } void setPenColor(QColor v) { p = v; }
protected: void paintEvent(QPaintEvent*) override;
private: Shape s = Rectangle; QColor b = Qt::white, p = Qt::black;
};
