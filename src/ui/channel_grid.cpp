/*
 * Shows the channel plan as a table with one title row and kChannelCount channel rows, the channel
 * number sitting in the fixed first column. It writes each committed edit back into the session's
 * plan. GridDelegate supplies the editors. commitCell stores and validates an edited cell, redraws
 * its row and reports a failure through validationFailed once the editor has closed. Key presses
 * try the clipboard keys first, then the filter for the current column.
 */
#include "ui/channel_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <array>

#include "model/entry_rules.h"
#include "ui/gbk_text.h"
#include "ui/grid_clipboard.h"
#include "ui/grid_delegate.h"
#include "ui/key_rules.h"
#include "ui/session.h"

namespace fw {
namespace {

constexpr int kRows = kChannelCount + 1;
// Column widths; the scan-add column is kept in the data but never shown.
constexpr std::array<int, kColumnCount> kWidths = {50, 90, 90, 85, 85, 80, 65, 0, 89, 70};

}  // namespace

ChannelGrid::ChannelGrid(Session& session, QWidget* parent)
    : TypingTable(kRows, kColumnCount, parent),
      session_(session),
      delegate_(new GridDelegate(this)) {
    setItemDelegate(delegate_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    for (int c = 0; c < kColumnCount; ++c)
        setColumnWidth(c, kWidths[c]);
    setColumnHidden(kColScanAdd, true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumnCount; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            // Fixed cells take no current cell, selection or edit.
            const bool fixed = r == 0 || c == 0;
            item->setFlags(fixed ? Qt::NoItemFlags
                                 : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
            setItem(r, c, item);
        }
    }
    refreshFromPlan();
    setCurrentCell(1, kColRxFrequency);
}

void ChannelGrid::refreshFromPlan() {
    for (int r = 0; r < kRows; ++r)
        refreshRow(r);
}

void ChannelGrid::refreshRow(int row) {
    const ChannelPlan& plan = session_.plan;
    for (int c = 0; c < kColumnCount; ++c) {
        // Row 0 shows the plan's titles, and row r shows channel r - 1, column by column.
        const std::string& text = row == 0 ? plan.Titles[c] : plan.Channels[row - 1][c];
        item(row, c)->setText(ToDisplay(text));
    }
}

void ChannelGrid::writeChannelNumbers() {
    for (int i = 0; i < kChannelCount; ++i) {
        // Numbers 1 to kChannelCount are written both into the plan and into the cells.
        session_.plan.Channels[i].ChannelNumber = std::to_string(i + 1);
        item(i + 1, kColChannelNumber)->setText(QString::number(i + 1));
    }
}

void ChannelGrid::setEditorLanguage(Language language) {
    // Any open editor is committed first, so its text is stored before the editor language
    // changes.
    commitOpenEditor();
    delegate_->setLanguage(language);
}

Language ChannelGrid::editorLanguage() const {
    return delegate_->language();
}

bool ChannelGrid::isEditing() const {
    return delegate_->openEditor() != nullptr;
}

void ChannelGrid::commitOpenEditor() {
    if (QWidget* editor = delegate_->openEditor())
        delegate_->commitAndClose(editor);
}

void ChannelGrid::commitCell(int row, int column, const QString& text) {
    // Row 0 and column 0 are fixed, so only rows 1 to kChannelCount and columns 1 to kColumnCount
    // - 1 are stored.
    if (row < 1 || row > kChannelCount || column < 1 || column >= kColumnCount)
        return;
    ChannelEntry& entry = session_.plan.Channels[row - 1];
    StoreIfChanged(entry[column], text);
    const std::optional<std::string> message = ValidateEditedCell(entry, column, session_.language);
    // The whole row is redrawn from the plan, so the cells show what was stored rather than what
    // was typed.
    refreshRow(row);
    if (message) {
        // Shown once the editor has closed, so the box does not fight it for the focus.
        const QString shown = ToDisplay(*message);
        QTimer::singleShot(0, this, [this, shown] { emit validationFailed(shown); });
    }
}

void ChannelGrid::moveCurrentBy(int rows, int columns) {
    int row = currentRow() + rows;
    int column = currentColumn();
    if (columns != 0) {
        // Steps over hidden columns: from column c with columns = 1, a hidden column c + 1 is
        // skipped and c + 2 becomes current. A move off the channel cells, such as into column 0
        // or past the last row, is ignored.
        do {
            column += columns;
        } while (column > 0 && column < kColumnCount && isColumnHidden(column));
    }
    if (row >= 1 && row <= kChannelCount && column >= 1 && column < kColumnCount)
        setCurrentCell(row, column);
}

void ChannelGrid::keyPressEvent(QKeyEvent* event) {
    if (HandleClipboardKey(*this, *event))
        return;
    const int column = currentColumn();
    // The filter depends on the current cell's column, read before the key is applied.
    const RuledKey ruled =
        ApplyKeyRule(*event, [column](char typed) { return GridKeyFilter(column, typed); });
    switch (ruled.kind) {
        // Enter with no open editor moves the focus to the grid itself: nothing to do.
        case RuledKey::Kind::Discarded:
        case RuledKey::Kind::Enter:
            event->accept();
            return;
        case RuledKey::Kind::Changed: {
            QKeyEvent changed = ChangedKey(*event, ruled.character);
            // The table uses the substituted key to start an edit and type.
            QTableWidget::keyPressEvent(&changed);
            return;
        }
        case RuledKey::Kind::Untyped:
        case RuledKey::Kind::Unchanged:
            break;
    }
    QTableWidget::keyPressEvent(event);
}

void ChannelGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A left click on a channel number selects that channel's row instead of the table's own click
    // handling, passing along whether Shift is held.
    if (index.isValid() && index.column() == kColChannelNumber && index.row() >= 1 &&
        event->button() == Qt::LeftButton) {
        selectChannelRow(index.row(), event->modifiers() & Qt::ShiftModifier);
        event->accept();
        return;
    }
    TypingTable::mousePressEvent(event);
}

}  // namespace fw
