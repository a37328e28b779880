/*
 * Copies the channel grid's first selection as tab- and line-separated text, and pastes or clears
 * cells one at a time through EnterPastedCell. EnterPastedCell edits a copy of the channel's entry
 * and writes it back to the plan only once the column's rules accept it. Each refused cell adds
 * one message. pasteCells and clearSelectedCells refresh every row they touch, then emit all
 * messages, joined by line breaks, in one validationFailed signal. HandleClipboardKey maps Copy,
 * Paste and a bare Delete onto these methods.
 */
#include "ui/grid_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>

#include "model/entry_messages.h"
#include "model/entry_rules.h"
#include "model/vocabulary.h"
#include "ui/channel_grid.h"
#include "ui/gbk_text.h"
#include "ui/grid_delegate.h"
#include "ui/session.h"
#include "ui/text/edit_texts.h"

namespace fw {
namespace {

bool IsToneColumn(int column) {
    return column == kColRxTone || column == kColTxTone;
}

// The message a text gets when its column's keys cannot type it: what committing it would say.
std::string UntypeableMessage(int column, const std::string& text, Language language) {
    // Tone text is normalised against the language's tone vocabulary; any other typed column is
    // normalised as a frequency.
    const NormalisedText normalised = IsToneColumn(column)
                                          ? NormaliseToneText(text, language)
                                          : NormaliseFrequencyText(text);
    // If the text would normalise, its only fault is the untypeable character, so NotAFloatMessage
    // is used; otherwise the normaliser's own error is returned.
    return normalised.ok() ? NotAFloatMessage(text) : normalised.error;
}

// The text as the column's key rule lets it be typed, or nullopt when a character is refused.
std::optional<QString> TypedThroughRule(int column, const QString& text) {
    QString typed;
    for (QChar c : text) {
        // Non-ASCII characters never reach the rule and cause the whole text to be refused, just
        // as the key filter discards them when typed.
        const std::optional<char> out =
            c.unicode() < 0x80 ? GridKeyFilter(column, static_cast<char>(c.unicode()))
                               : std::nullopt;
        // A rule result of carriage return or backspace would act as Enter or a deletion when
        // typed, not as a stored character, so such text is refused.
        if (!out || *out == '\r' || *out == '\b')
            return std::nullopt;
        // The rule's returned character is what gets stored, so a character the rule changes is
        // stored changed, as it would be when typed.
        typed += QChar::fromLatin1(*out);
    }
    return typed;
}

}  // namespace

std::vector<QStringList> SplitPastedText(const QString& text) {
    QString body = text;
    // Windows line ends become plain ones, and one trailing line end is dropped so a copied block
    // ending in a newline adds no empty row. For example, "1\t2\r\n3\r\n" gives rows {1,2} and
    // {3}. Empty text gives one row holding one empty cell.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    std::vector<QStringList> rows;
    for (const QString& line : body.split(QLatin1Char('\n')))
        rows.push_back(line.split(QLatin1Char('\t')));
    return rows;
}

std::optional<QString> EnterPastedCell(ChannelPlan& plan, int row, int column,
                                       const QString& text, Language language) {
    // Row is 1-based over Channels. Row 0 is the title row and column 0 the number column, so
    // fixed cells and any out-of-range position are ignored without a message.
    if (row < 1 || row > kChannelCount || column < kColRxFrequency || column >= kColumnCount)
        return std::nullopt;
    // The entry is copied, so a refused value leaves the stored entry untouched.
    ChannelEntry entry = plan.Channels[row - 1];
    const std::optional<Field> list = ListFieldOfColumn(column);
    const std::string value = FromDisplay(text);
    const auto* items = list ? &Vocabulary(*list).items[LanguageIndex(language)] : nullptr;
    // Matching compares GBK bytes against the list in the current language.
    const bool listed = items && std::find(items->begin(), items->end(), value) != items->end();
    if (listed) {
        // Picked from the list, as the cell's drop-down would.
        entry[column] = value;
    } else if (list && !IsToneColumn(column)) {
        // A pick list takes only its items; a list cell is never emptied by itself.
        if (text.isEmpty())
            return std::nullopt;
        return EditTextFor(EditText::NotAChoice, language).arg(text);
    } else {
        // Tone columns with an unlisted text, and all non-list columns, come here and are passed
        // character by character through the column's key rule.
        const std::optional<QString> typed = TypedThroughRule(column, text);
        if (!typed)
            return ToDisplay(UntypeableMessage(column, FromDisplay(text), language));
        // StoreIfChanged keeps undecodable bytes when the pasted text equals what the cell already
        // shows.
        StoreIfChanged(entry[column], *typed);
    }
    // Validation sees the edited copy; only an accepted entry replaces the plan's entry.
    if (const std::optional<std::string> message = ValidateEditedCell(entry, column, language))
        return ToDisplay(*message);
    plan.Channels[row - 1] = entry;
    return std::nullopt;
}

void ChannelGrid::copySelectedCells() const {
    // Only the first selection range is copied. Hidden columns are left out, so the text matches
    // what is shown and pastes back into the same visible columns.
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return;
    const QTableWidgetSelectionRange& range = ranges.front();
    QStringList lines;
    for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
        QStringList cells;
        for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) {
            if (!isColumnHidden(c))
                cells << item(r, c)->text();
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    // Rows are joined without a final line end.
    QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void ChannelGrid::pasteCells(const QString& text) {
    const std::vector<QStringList> rows = SplitPastedText(text);
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    // Without a selection, the current cell anchors the paste and limits a fill to itself.
    int top = currentRow();
    int left = currentColumn();
    int bottom = top;
    int right = left;
    if (!ranges.isEmpty()) {
        top = ranges.front().topRow();
        left = ranges.front().leftColumn();
        bottom = ranges.front().bottomRow();
        right = ranges.front().rightColumn();
    }
    // One value into a larger selection fills all of it, as in a spreadsheet.
    const bool fill = rows.size() == 1 && rows.front().size() == 1;
    QStringList messages;
    // A fill covers the selection's rows; otherwise the pasted text's own row count decides,
    // whatever the selection size. For example, one value pasted with rows 3 to 5 selected is
    // entered into rows 3, 4 and 5.
    const int rowCount = fill ? bottom - top + 1 : static_cast<int>(rows.size());
    // Rows past the last channel are dropped.
    for (int i = 0; i < rowCount && top + i <= kChannelCount; ++i) {
        const QStringList& cells = rows[fill ? 0 : i];
        int column = left;
        for (int j = 0; column < kColumnCount && (fill ? column <= right : j < cells.size());
             ++column) {
            // A hidden column takes no pasted cell: j advances only on visible columns, so the
            // next value lands in the next shown column.
            if (isColumnHidden(column))
                continue;
            const QString& cell = cells[fill ? 0 : j++];
            if (auto message =
                    EnterPastedCell(session_.plan, top + i, column, cell, session_.language))
                messages << *message;
        }
        // Every touched row is re-read from the plan, including rows where some cells were
        // refused.
        refreshRow(top + i);
    }
    if (!messages.isEmpty())
        emit validationFailed(messages.join(QLatin1Char('\n')));
}

void ChannelGrid::clearSelectedCells() {
    QStringList messages;
    // Every range is cleared. Cells in the title row or number column fail EnterPastedCell's range
    // check and change nothing.
    for (const QTableWidgetSelectionRange& range : selectedRanges()) {
        for (int r = range.topRow(); r <= range.bottomRow(); ++r) {
            for (int c = range.leftColumn(); c <= range.rightColumn(); ++c) {
                // An empty text empties a typed cell if its rules allow. A pick-list cell stays
                // unchanged unless its list has an empty item.
                if (auto message = EnterPastedCell(session_.plan, r, c, {}, session_.language))
                    messages << *message;
            }
            refreshRow(r);
        }
    }
    if (!messages.isEmpty())
        emit validationFailed(messages.join(QLatin1Char('\n')));
}

void ChannelGrid::selectChannelRow(int row, bool extend) {
    if (row < 1 || row > kChannelCount)
        return;
    // An open editor's text is committed before the current cell and selection move away from it.
    commitOpenEditor();
    // When extending, the anchor is the current row kept within 1..kChannelCount, so a current
    // title row counts as channel 1. For example, current row 4 and row 9 select rows 4 to 9.
    const int from = extend ? std::clamp(currentRow(), 1, kChannelCount) : row;
    setCurrentCell(row, kColRxFrequency);
    // The range spans every data column, from the receive frequency to the last column.
    const QTableWidgetSelectionRange whole(std::min(from, row), kColRxFrequency,
                                           std::max(from, row), kColumnCount - 1);
    clearSelection();
    setRangeSelected(whole, true);
}

bool HandleClipboardKey(ChannelGrid& grid, QKeyEvent& event) {
    if (event.matches(QKeySequence::Copy)) {
        grid.copySelectedCells();
    } else if (event.matches(QKeySequence::Paste)) {
        grid.pasteCells(QApplication::clipboard()->text());
    } else if (event.key() == Qt::Key_Delete && event.modifiers() == Qt::NoModifier) {
        grid.clearSelectedCells();
    } else {
        return false;
    }
    // A handled key is accepted and true is returned, so the grid does nothing further with it.
    event.accept();
    return true;
}

}  // namespace fw
