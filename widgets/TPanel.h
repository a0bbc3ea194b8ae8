#pragma once
#include "TShiftState.h"
#include <QWidget>
#include <QColor>
class TPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit TPanel(QWidget* parent = nullptr) : QWidget(parent) { setMouseTracking(true); }
    QColor color() const { return c; } void setColor(QColor v) { c = v; }
signals:
    void mouseMoved(TShiftState shift, qint16 x, qint16 y);
protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent*) override;
private: QColor c;
};
