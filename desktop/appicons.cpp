#include "appicons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// A rounded square filled top to bottom from `top` to `bottom`, on a unit canvas.
void paintTile(QPainter &painter, const QColor &top, const QColor &bottom)
{
    QLinearGradient fill(0, 0, 0, 1);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0.04, 0.04, 0.92, 0.92), 0.2, 0.2);
}

} // namespace

namespace AppIcons {

// A white quill lying from the lower left to the upper right, its nib at the bottom.
void paintQuillet(QPainter &painter)
{
    paintTile(painter, QColor(0x4a, 0x8c, 0xe6), QColor(0x1c, 0x4e, 0xa8));
    QPainterPath vane;
    vane.moveTo(0.24, 0.78);
    vane.cubicTo(0.30, 0.50, 0.52, 0.24, 0.80, 0.18);
    vane.cubicTo(0.76, 0.42, 0.56, 0.66, 0.30, 0.74);
    vane.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(vane);
    QPen shaft(QColor(0x1c, 0x4e, 0xa8), 0.035, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(shaft);
    painter.drawLine(QPointF(0.30, 0.70), QPointF(0.70, 0.28));
    painter.setPen(QPen(Qt::white, 0.05, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0.24, 0.78), QPointF(0.17, 0.86));
}

// Two white chain links across a green tile: the links page the program keeps going to.
void paintLumbra(QPainter &painter)
{
    paintTile(painter, QColor(0x4c, 0xb8, 0x6a), QColor(0x1e, 0x7a, 0x3c));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 0.09));
    painter.translate(0.5, 0.5);
    painter.rotate(-45);
    painter.drawRoundedRect(QRectF(-0.36, -0.12, 0.44, 0.24), 0.12, 0.12);
    painter.drawRoundedRect(QRectF(-0.08, -0.12, 0.44, 0.24), 0.12, 0.12);
}

} // namespace AppIcons
