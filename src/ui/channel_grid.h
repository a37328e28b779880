#pragma once
// The channel grid: 17 rows (titles, channels 1 to 16) by 10 columns (channel number and the
// fields of a channel), bound to the plan. Row 0 and column 0 are fixed. Each committed cell
// edit is written to the plan and validated; the key filter lets through only what the current
// column accepts.

#include <QKeySequence>
#include <QList>
#include "ui/typing_table.h"

#include "model/language.h"

namespace fw {

struct Session;
class GridDelegate;

class ChannelGrid : public TypingTable {
    Q_OBJECT
  public:
    static constexpr int kRowHeight = 21;

    ChannelGrid(Session& session, QWidget* parent = nullptr);

    // Every cell (titles, numbers, channels) re-read from the plan.
    void refreshFromPlan();
    void refreshRow(int row);
    // Channel numbers 1 to 16 into column 0.
    void writeChannelNumbers();

    // The editor set of a language (tone lists, pick lists).
    void setEditorLanguage(Language language);
    Language editorLanguage() const;

    bool isEditing() const;
    // Closes an open cell editor, committing its text.
    void commitOpenEditor();

    // Shortcuts of the window that win over a cell editor's own keys (Ctrl+X is Exit, not Cut).
    void setWindowShortcuts(QList<QKeySequence> shortcuts) { shortcuts_ = std::move(shortcuts); }
    const QList<QKeySequence>& windowShortcuts() const { return shortcuts_; }

    // Called by the editors: stores the committed text and validates the row.
    void commitCell(int row, int column, const QString& text);
    // Moves the current cell, skipping the hidden and fixed cells.
    void moveCurrentBy(int rows, int columns);

    // Copy, paste and clear (grid_clipboard.cpp): the selected cells as tab-separated text;
    // tab-separated text from the top-left selected cell on; the selected cells emptied. Each
    // cell through its column's entry rules, refused cells reported by validationFailed.
    void copySelectedCells() const;
    void pasteCells(const QString& text);
    void clearSelectedCells();
    // The channel's row selected, from the row of the current cell on when `extend`.
    void selectChannelRow(int row, bool extend = false);

  signals:
    // A committed text could not be read as a number.
    void validationFailed(const QString& message);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    Session& session_;
    GridDelegate* delegate_;
    QList<QKeySequence> shortcuts_;
};

}  // namespace fw
