#pragma once
// A table whose selected cell takes what is typed. A click on the selected cell opens its editor
// after the double-click interval; a key typed in that interval opens the editor at once with
// the key, instead of Qt's type-ahead search jumping to another row. Type-ahead search is off.

#include <QTableWidget>
#include <QTimer>

namespace fw {

class TypingTable : public QTableWidget {
    Q_OBJECT
  public:
    TypingTable(int rows, int columns, QWidget* parent = nullptr);

    void keyboardSearch(const QString&) override {}
    using QTableWidget::edit;

  protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

  private:
    QTimer clickedEdit_;
    QPersistentModelIndex clickedIndex_;
};

}  // namespace fw
