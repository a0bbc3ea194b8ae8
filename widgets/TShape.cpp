#include "TShape.h"
#include <QPainter>
void TShape::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(penColor());
    p.setBrush(brushColor());
    if (shape() == Circle) p.drawEllipse(0, 0, width() - 1, height() - 1);
    else p.drawRect(0, 0, width() - 1, height() - 1);
}
