/*
 * Draws the port lamp as an antialiased circle inset by two pixels: light gray when disabled, red
 * when lit, dark red otherwise. setLit repaints only when the value actually changes.
 */
#include "app/lamp.h"

#include <QPainter>

namespace travik {

Lamp::Lamp(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
}

void Lamp::setLit(bool lit) {
    if (lit_ == lit)
        return;
    lit_ = lit;
    update();
}

void Lamp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor light = !isEnabled() ? QColor(Qt::lightGray) : lit_ ? QColor(Qt::red) : QColor(90, 0, 0);
    painter.setBrush(light);
    painter.setPen(QPen(Qt::darkGray, 1));
    painter.drawEllipse(rect().adjusted(2, 2, -2, -2));
}

} // namespace travik
