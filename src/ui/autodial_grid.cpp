/*
 * Shows the DTMF autodial memories in a two-column table and writes edits straight into the
 * session's plan. The first row holds titles and the first column holds entry numbers.
 * EntryDelegate creates the line editor, remembers it while it is open and hands its text to
 * commitEntry, which stores, truncates and redraws the entry. Keys pass through DtmfKeyFilter in
 * the grid before an edit starts and again in the editor while it is open.
 */
#include "ui/autodial_grid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyledItemDelegate>

#include "model/entry_rules.h"
#include "ui/fixed_cells.h"
#include "ui/gbk_text.h"
#include "ui/key_rules.h"
#include "ui/session.h"
#include "ui/text/dtmf_layout.h"

namespace fw {
namespace {

// One title row sits above the kAutodialCount entries.
constexpr int kRows = kAutodialCount + 1;
constexpr int kRowHeight = 23;
constexpr int kWidths[] = {65, 160};

class EntryDelegate : public QStyledItemDelegate {
  public:
    explicit EntryDelegate(AutodialGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // The open editor, or null when none is open; QPointer also clears it if the editor is
    // deleted. isEditing and commitOpenEditor read it.
    mutable QPointer<QWidget> editor;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        editor = line;
        return line;
    }
    void destroyEditor(QWidget* e, const QModelIndex& index) const override {
        if (editor == e)
            editor = nullptr;
        QStyledItemDelegate::destroyEditor(e, index);
    }
    void setModelData(QWidget* e, QAbstractItemModel*, const QModelIndex& index) const override {
        // Writes into the session through the grid instead of the item model; commitEntry then
        // sets the cell's text.
        grid_->commitEntry(index.row(), static_cast<QLineEdit*>(e)->text());
    }
    void updateEditorGeometry(QWidget* e, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override {
        e->setGeometry(option.rect.adjusted(0, 0, -1, -1));
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The title row and the number column are drawn by PaintFixedCell instead of the default
        // item painting.
        if (index.row() == 0 || index.column() == 0) {
            PaintFixedCell(painter, option, index.data().toString());
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }
    void commitAndClose(QWidget* e) {
        emit commitData(e);
        emit closeEditor(e, QAbstractItemDelegate::NoHint);
    }

  protected:
    // Runs on the open editor's keys. Discarded keys are swallowed, Enter commits and closes the
    // editor, and a changed key is sent to the editor in place of the typed one. Unchanged keys
    // reach the editor, and Untyped ones fall to the base filter, which handles keys such as Tab
    // and Escape.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            const RuledKey ruled = ApplyKeyRule(key, DtmfKeyFilter);
            switch (ruled.kind) {
                case RuledKey::Kind::Untyped:
                    break;
                case RuledKey::Kind::Discarded:
                    return true;
                case RuledKey::Kind::Enter:
                    commitAndClose(static_cast<QWidget*>(object));
                    return true;
                case RuledKey::Kind::Changed: {
                    QKeyEvent changed = ChangedKey(key, ruled.character);
                    QCoreApplication::sendEvent(object, &changed);
                    return true;
                }
                case RuledKey::Kind::Unchanged:
                    return false;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    AutodialGrid* grid_;
};

// The cast holds only because the constructor installs an EntryDelegate; replacing the grid's
// delegate would break isEditing and commitOpenEditor.
EntryDelegate* Delegate(const AutodialGrid* grid) {
    return static_cast<EntryDelegate*>(grid->itemDelegate());
}

}  // namespace

AutodialGrid::AutodialGrid(Session& session, QWidget* parent)
    : TypingTable(kRows, 2, parent), session_(session) {
    setObjectName("autodialGrid");
    setItemDelegate(new EntryDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int c = 0; c < 2; ++c)
        setColumnWidth(c, kWidths[c]);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem;
            const bool fixed = r == 0 || c == 0;
            item->setTextAlignment(fixed ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // Title and number cells take no selection, current cell or edit.
            item->setFlags(fixed ? Qt::NoItemFlags
                                 : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            setItem(r, c, item);
        }
    }
    // Titles start in Chinese until setTitles is called again.
    setTitles(Language::Chinese);
    writeEntryNumbers();
    refreshFromPlan();
    setCurrentCell(1, 1);
}

void AutodialGrid::refreshFromPlan() {
    for (int i = 0; i < kAutodialCount; ++i) {
        item(i + 1, 1)->setText(ToDisplay(session_.plan.Dtmf.AutodialMemory[i]));
    }
}

void AutodialGrid::setTitles(Language language) {
    const auto& titles = AutodialTitles()[LanguageIndex(language)];
    for (int c = 0; c < 2; ++c)
        item(0, c)->setText(QString::fromUtf8(titles[c]));
}

void AutodialGrid::writeEntryNumbers() {
    for (int i = 0; i < kAutodialCount; ++i)
        item(i + 1, 0)->setText(QString::number(i + 1));
}

bool AutodialGrid::isEditing() const {
    return Delegate(this)->editor != nullptr;
}

void AutodialGrid::commitOpenEditor() {
    if (QWidget* editor = Delegate(this)->editor)
        Delegate(this)->commitAndClose(editor);
}

void AutodialGrid::commitEntry(int row, const QString& text) {
    // Only rows 1 to kAutodialCount hold memories, and row r stores memory r - 1; row 0 is the
    // title row.
    if (row < 1 || row > kAutodialCount)
        return;
    std::string& entry = session_.plan.Dtmf.AutodialMemory[row - 1];
    StoreIfChanged(entry, text);
    // Cut to 16 bytes of the stored string, so a 20-byte entry keeps its first 16. The cell is
    // then redrawn from what was kept.
    if (entry.size() > kMaxEntryLength)
        entry.resize(kMaxEntryLength);
    item(row, 1)->setText(ToDisplay(entry));
}

void AutodialGrid::keyPressEvent(QKeyEvent* event) {
    // The dialog-wide DTMF filter, before the grid starts an edit with the key.
    const RuledKey ruled = ApplyKeyRule(*event, DtmfKeyFilter);
    switch (ruled.kind) {
        case RuledKey::Kind::Discarded:
            event->accept();
            return;
        // Enter moves the focus on through AdvanceFocus instead of starting an edit.
        case RuledKey::Kind::Enter:
            AdvanceFocus(this);
            return;
        case RuledKey::Kind::Changed: {
            // QTableWidget uses the substituted key to open the editor and type its first
            // character.
            QKeyEvent changed = ChangedKey(*event, ruled.character);
            QTableWidget::keyPressEvent(&changed);
            return;
        }
        case RuledKey::Kind::Untyped:
        case RuledKey::Kind::Unchanged:
            break;
    }
    QTableWidget::keyPressEvent(event);
}

}  // namespace fw
