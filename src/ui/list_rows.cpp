/*
 * Gives an editable combo box's popup rows at least the height of a pick list's rows. The height
 * is measured on a throwaway combo box with the same font and style, and a delegate raises each
 * row's size hint to it.
 */
#include "ui/list_rows.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyledItemDelegate>

namespace fw {
namespace {

class PickListRows : public QStyledItemDelegate {
  public:
    PickListRows(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Rows already taller keep their own height; only shorter ones are raised.
        size.setHeight(std::max(size.height(), height_));
        return size;
    }

  private:
    int height_;
};

// The row height of a pick list with the same font and style.
int PickListRowHeight(const QComboBox* like) {
    QComboBox probe;
    probe.setFont(like->font());
    probe.setStyle(like->style());
    probe.addItem(QStringLiteral("0"));
    return probe.view()->sizeHintForRow(0);
}

}  // namespace

void MatchPickListRows(QComboBox* editable) {
    editable->setItemDelegate(new PickListRows(PickListRowHeight(editable), editable));
}

}  // namespace fw
