#include "ui/typing_table.h"

#include <QApplication>

namespace fw {

TypingTable::TypingTable(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
    clickedEdit_.setSingleShot(true);
    connect(&clickedEdit_, &QTimer::timeout, this, [this] {
        if (clickedIndex_.isValid() && clickedIndex_ == currentIndex())
            QTableWidget::edit(clickedIndex_, AllEditTriggers, nullptr);
    });
}

bool TypingTable::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger == SelectedClicked && state() != EditingState) {
        // Qt's own delay would make every key typed meanwhile a type-ahead search; this one
        // gives way to a typed key.
        if (!(editTriggers() & SelectedClicked) || !(index.flags() & Qt::ItemIsEditable))
            return false;
        clickedIndex_ = index;
        clickedEdit_.start(QApplication::doubleClickInterval());
        return true;
    }
    if (trigger != NoEditTriggers)
        clickedEdit_.stop();
    return QTableWidget::edit(index, trigger, event);
}

}  // namespace fw
