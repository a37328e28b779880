/*
 * Draws the preview toolbar icons in code on 16 × 16 transparent pixmaps. PreviewButtonIcon
 * creates the pixmap and an antialiased painter, and Draw composes each button from the Sheet,
 * Magnifier and Printer shapes. All coordinates below are in that 16-pixel space. Most shape edges
 * sit on half-pixel positions, so with antialiasing a 1-pixel pen falls on pixel centres.
 */
#include "report/preview_icons.h"

#include <QPainter>
#include <QPixmap>

namespace fw {
namespace {

// Every coordinate in this file assumes this pixmap size.
constexpr int kSize = 16;

void Sheet(QPainter& p, QRectF r) {
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(Qt::white);
    p.drawRect(r);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    // Grey text lines every 2.5 units, from 3 below the top to just above the bottom edge.
    for (double y = r.top() + 3; y < r.bottom() - 1; y += 2.5) {
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void Magnifier(QPainter& p, QPointF centre, double radius) {
    p.setPen(QPen(QColor(40, 40, 40), 1.6));
    p.setBrush(QColor(200, 230, 255, 200));
    p.drawEllipse(centre, radius, radius);
    // The handle starts at 0.7 r along the diagonal, about r from the centre, so it meets the rim.
    // It ends at 1.8 r.
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7),
               centre + QPointF(radius * 1.8, radius * 1.8));
}

void Printer(QPainter& p) {
    // The paper shows above the printer body. A white output slot and a green lamp are drawn on
    // top of the body.
    Sheet(p, QRectF(4.5, 1.5, 7, 5));
    p.setPen(QPen(QColor(50, 50, 50), 1));
    p.setBrush(QColor(170, 170, 180));
    p.drawRoundedRect(QRectF(1.5, 6.5, 13, 6), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 7, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 170, 40));
    p.drawEllipse(QPointF(12.5, 8.5), 0.9, 0.9);
}

void Draw(PreviewButton button, QPainter& p) {
    switch (button) {
        case PreviewButton::Zoom100:
            Magnifier(p, QPointF(6.5, 6.5), 4.5);
            p.setPen(QPen(Qt::black, 1));
            p.setFont(QFont(QStringLiteral("Liberation Sans"), 5));
            p.drawText(QRectF(2, 2, 9, 9), Qt::AlignCenter, QStringLiteral("1"));
            break;
        case PreviewButton::ZoomToPage:
            Sheet(p, QRectF(1.5, 0.5, 9, 12));
            Magnifier(p, QPointF(10, 9.5), 3);
            break;
        case PreviewButton::ZoomToWidth:
            Sheet(p, QRectF(2.5, 0.5, 11, 15));
            p.setPen(QPen(QColor(0, 90, 200), 1.5));
            p.drawLine(QPointF(1, 8), QPointF(15, 8));
            p.drawLine(QPointF(1, 8), QPointF(4, 5.5));
            p.drawLine(QPointF(1, 8), QPointF(4, 10.5));
            p.drawLine(QPointF(15, 8), QPointF(12, 5.5));
            p.drawLine(QPointF(15, 8), QPointF(12, 10.5));
            break;
        case PreviewButton::PrinterSetup:
            Printer(p);
            p.setPen(QPen(QColor(200, 120, 0), 1.8));
            p.drawLine(QPointF(9, 15), QPointF(15, 9));
            break;
        case PreviewButton::Print:
            Printer(p);
            break;
        case PreviewButton::Exit: {
            p.setPen(QPen(QColor(90, 60, 30), 1));
            p.setBrush(QColor(190, 140, 80));
            p.drawRect(QRectF(1.5, 1.5, 8, 13));
            p.setPen(QPen(QColor(200, 30, 30), 1.8));
            p.drawLine(QPointF(7, 8), QPointF(15, 8));
            p.drawLine(QPointF(15, 8), QPointF(12, 5));
            p.drawLine(QPointF(15, 8), QPointF(12, 11));
            break;
        }
        // These two buttons draw nothing, so their icons stay fully transparent.
        case PreviewButton::PreviousPage:
        case PreviewButton::NextPage:
            break;
    }
}

}  // namespace

QIcon PreviewButtonIcon(PreviewButton button) {
    QPixmap pixmap(kSize, kSize);
    // A new QPixmap's contents are undefined, so it is cleared before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(button, painter);
    // Ends painting before the pixmap is copied into the icon, so every stroke is included.
    painter.end();
    return QIcon(pixmap);
}

}  // namespace fw
