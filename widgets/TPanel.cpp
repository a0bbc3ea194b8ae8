#include "TPanel.h"
#include <QMouseEvent>
void TPanel::mouseMoveEvent(QMouseEvent* e) { emit mouseMoved({e->buttons(), e->modifiers()}, qint16(e->position().x()), qint16(e->position().y())); }
#include <QPainter>
void TPanel::paintEvent(QPaintEvent*) { QPainter p(this); p.fillRect(rect(), c); }
