#pragma once
// The DTMF dialog's autodial table: a title row and the eight autodial memories, numbered 1 to 8
// in the fixed first column. Entries take DTMF keys; a committed entry keeps at most 16.

#include "ui/typing_table.h"

#include "model/language.h"

namespace fw {

struct Session;

class AutodialGrid : public TypingTable {
    Q_OBJECT
  public:
    static constexpr int kMaxEntryLength = 16;

    AutodialGrid(Session& session, QWidget* parent = nullptr);

    void refreshFromPlan();
    void setTitles(Language language);
    void writeEntryNumbers();
    bool isEditing() const;
    void commitOpenEditor();

    // Called by the entry editor.
    void commitEntry(int row, const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Session& session_;
};

}  // namespace fw
