#pragma once
// The look of a grid's fixed title row and number column, shared by the channel grid and the
// autodial table: a header face, centred text, black separating lines.

class QPainter;
class QStyleOptionViewItem;
class QString;

namespace fw {

void PaintFixedCell(QPainter* painter, const QStyleOptionViewItem& option, const QString& text);

}  // namespace fw
