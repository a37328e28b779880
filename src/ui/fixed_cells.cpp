/*
 * Paints one title-row or number-column cell: a vertical gradient in the button colour, centred
 * text, and black lines on the cell's right and bottom edges.
 */
#include "ui/fixed_cells.h"

#include <QPainter>
#include <QStyleOptionViewItem>

namespace fw {

void PaintFixedCell(QPainter* painter, const QStyleOptionViewItem& option, const QString& text) {
    const QRect r = option.rect;
    const QPalette& pal = option.palette;
    // The painter state is saved and restored so the pen and font set here do not carry over into
    // the view's other painting.
    painter->save();
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    // The face runs from 4% lighter at the top to 4% darker at the bottom of the active button
    // colour.
    face.setColorAt(0, pal.color(QPalette::Active, QPalette::Button).lighter(104));
    face.setColorAt(1, pal.color(QPalette::Active, QPalette::Button).darker(104));
    painter->fillRect(r, face);
    // Fixed cells are disabled items (no current cell), but their titles read as normal text.
    painter->setPen(pal.color(QPalette::Active, QPalette::ButtonText));
    painter->setFont(option.font);
    // A two-pixel inset on each side keeps the centred text off the separating lines.
    painter->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignCenter, text);
    painter->setPen(Qt::black);
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->restore();
}

}  // namespace fw
