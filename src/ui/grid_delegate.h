#pragma once
// Cell editors of the channel grid, by column and language, and their keys: the column's key
// filter, commit on Enter, on Up/Down in the frequency columns and on Left/Right at the ends of
// the text.

#include <QPointer>
#include <QStyledItemDelegate>

#include <optional>

#include "model/language.h"
#include "model/vocabulary.h"

namespace fw {

class ChannelGrid;

// The vocabulary behind a list column of the grid (tones included); nullopt for the others.
std::optional<Field> ListFieldOfColumn(int column);

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit GridDelegate(ChannelGrid* grid);

    void setLanguage(Language language) { language_ = language; }
    Language language() const { return language_; }

    QWidget* openEditor() const { return editor_; }
    void commitAndClose(QWidget* editor);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    bool handleNavigation(QWidget* editor, int column, int key);

    ChannelGrid* grid_;
    Language language_ = Language::Chinese;
    mutable QPointer<QWidget> editor_;
};

}  // namespace fw
