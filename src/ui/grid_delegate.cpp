/*
 * Supplies the channel grid's cell editors and paints its cells. createEditor gives list columns a
 * combo box filled from the column's vocabulary in the current language, and other columns a line
 * edit; it tags the editor with its column and records it as the open editor. setEditorData loads
 * the shown text, and setModelData hands the edited text to the grid's commitCell instead of the
 * model. The event filter runs each typed key through the column's key rule and commits on Enter.
 * It also commits and moves the current cell on arrow keys that leave the text, or the row in
 * frequency columns.
 */
#include "ui/grid_delegate.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <optional>

#include "model/channel_plan.h"
#include "model/entry_rules.h"
#include "model/vocabulary.h"
#include "ui/channel_grid.h"
#include "ui/fixed_cells.h"
#include "ui/gbk_text.h"
#include "ui/key_rules.h"
#include "ui/list_rows.h"

namespace fw {
namespace {

// A dynamic property naming the editor's column, read back in eventFilter, which receives only the
// editor object.
constexpr const char* kColumnProperty = "fwColumn";

}  // namespace

std::optional<Field> ListFieldOfColumn(int column) {
    // Tone columns count as list columns here; a column missing from this table gets nullopt.
    static const std::pair<int, Field> kFields[] = {
        {kColRxTone, Field::RxTone},   {kColTxTone, Field::TxTone},
        {kColTxPower, Field::TxPower}, {kColBandwidth, Field::Bandwidth},
        {kColScanAdd, Field::ScanAdd}, {kColSignallingMode, Field::SignallingMode},
        {kColPttId, Field::PttId},
    };
    for (auto [c, f] : kFields) {
        if (c == column)
            return f;
    }
    return std::nullopt;
}

namespace {

bool IsFrequencyColumn(int column) {
    return column == kColRxFrequency || column == kColTxFrequency;
}

bool IsFixedCell(const QModelIndex& index) {
    // Row 0 holds the titles and column 0 the channel numbers.
    return index.row() == 0 || index.column() == 0;
}

// The text field inside an editor: the line edit itself, or an editable combo's line edit. A
// non-editable combo has none and yields nullptr.
QLineEdit* TextOf(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->lineEdit();
    return nullptr;
}

QString EditorText(QWidget* editor) {
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        return line->text();
    // For an editable combo, currentText is the edited text, so typed tones are committed as
    // typed.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->currentText();
    return {};
}

}  // namespace

GridDelegate::GridDelegate(ChannelGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
    const int column = index.column();
    QWidget* editor = nullptr;
    if (const auto field = ListFieldOfColumn(column)) {
        auto* combo = new QComboBox(parent);
        // Tone cells take typed text; in English the pick lists are editable drop-downs too,
        // though the key filter lets nothing be typed into them.
        const bool tone = column == kColRxTone || column == kColTxTone;
        combo->setEditable(tone || language_ == Language::English);
        // NoInsert keeps typed text out of the item list, and the completer is removed so typing
        // is not completed into a list item.
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (combo->isEditable()) {
            combo->setCompleter(nullptr);
            combo->lineEdit()->setAlignment(Qt::AlignCenter);
            MatchPickListRows(combo);
        }
        combo->setMaxVisibleItems(16);
        // Items come from the vocabulary in the language last passed to setLanguage, Chinese until
        // then.
        for (const auto& item : Vocabulary(*field).items[LanguageIndex(language_)]) {
            combo->addItem(ToDisplay(item));
        }
        combo->setFrame(false);
        editor = combo;
    } else {
        auto* line = new QLineEdit(parent);
        line->setFrame(false);
        line->setAlignment(Qt::AlignCenter);
        editor = line;
    }
    // The column travels with the editor so eventFilter can apply that column's key rule.
    editor->setProperty(kColumnProperty, column);
    // editor_ is a QPointer, so it becomes null if the editor is deleted elsewhere; it is mutable
    // because createEditor is const.
    editor_ = editor;
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
        return;
    }
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo)
        return;
    // An exact, case-sensitive match against the list.
    const int found = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (combo->isEditable()) {
        if (found >= 0)
            combo->setCurrentIndex(found);
        // This is set after setCurrentIndex, which would put the item's text in the field, so the
        // field shows the cell's text exactly.
        combo->setEditText(text);
        // Typing replaces the cell's text, as in a frequency cell.
        combo->lineEdit()->selectAll();
    } else if (found >= 0) {
        combo->setCurrentIndex(found);
    } else {
        // A text outside the list (from a file or the radio) shows as it is.
        combo->addItem(text);
        // Appending keeps the unlisted text current instead of the first item, so it commits
        // unchanged if nothing else is picked.
        combo->setCurrentIndex(combo->count() - 1);
    }
}

// The model argument is unused; EditorText gives the line edit's text or the combo's current text.
void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                const QModelIndex& index) const {
    // The plan holds the value; the grid re-reads the row from it.
    grid_->commitCell(index.row(), index.column(), EditorText(editor));
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
    // The editor is one pixel smaller at the right and bottom, so the cell's edge lines stay
    // visible around it.
    editor->setGeometry(option.rect.adjusted(0, 0, -1, -1));
}

void GridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // Only the tracked editor clears editor_; a different editor already recorded stays the open
    // one.
    if (editor_ == editor)
        editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    if (IsFixedCell(index)) {
        PaintFixedCell(painter, option, index.data(Qt::DisplayRole).toString());
        return;
    }
    QStyleOptionViewItem centred = option;
    // Data cells are always painted centred, whatever alignment the item carries.
    centred.displayAlignment = Qt::AlignCenter;
    QStyledItemDelegate::paint(painter, centred, index);
}

void GridDelegate::commitAndClose(QWidget* editor) {
    // commitData goes first so setModelData commits the text before closeEditor destroys the
    // editor. NoHint leaves moving the current cell to the caller.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool GridDelegate::handleNavigation(QWidget* editor, int column, int key) {
    QLineEdit* text = TextOf(editor);
    int rows = 0;
    int columns = 0;
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            // List columns step through their list instead.
            if (!IsFrequencyColumn(column))
                return false;
            rows = key == Qt::Key_Up ? -1 : 1;
            break;
        case Qt::Key_Left:
            // Left leaves the cell only with the cursor at the start and no selection; otherwise
            // the editor moves its cursor. For example, in "145.5" with the cursor after "1", Left
            // stays in the editor.
            if (text && (text->cursorPosition() > 0 || text->hasSelectedText()))
                return false;
            columns = -1;
            break;
        case Qt::Key_Right:
            // Right leaves only at the end of the text with no selection. An editor without a text
            // field, such as a non-editable combo, leaves on any Left or Right.
            if (text && (text->cursorPosition() < text->text().size() || text->hasSelectedText()))
                return false;
            columns = 1;
            break;
        default:
            return false;
    }
    // The edit is committed before moving, so moveCurrentBy starts from a closed editor.
    commitAndClose(editor);
    grid_->moveCurrentBy(rows, columns);
    return true;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    // When the object is not a widget, the key-press branch below is skipped.
    const int column = editor ? editor->property(kColumnProperty).toInt() : 0;
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The editor refuses to override any key that matches a window shortcut, so the key
        // reaches the window instead of being typed.
        if (grid_->windowShortcuts().contains(QKeySequence(key->keyCombination()))) {
            // Not the editor's: the window's shortcut runs.
            event->setAccepted(false);
            return true;
        }
    }
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The column's GridKeyFilter decides each typed character, as TypedThroughRule does for
        // pasted text.
        const RuledKey ruled =
            ApplyKeyRule(*key, [column](char typed) { return GridKeyFilter(column, typed); });
        switch (ruled.kind) {
            case RuledKey::Kind::Discarded:
                return true;
            case RuledKey::Kind::Enter:
                commitAndClose(editor);
                return true;
            case RuledKey::Kind::Changed: {
                // The replacement character is sent to the editor as a new key press, and the
                // original press is swallowed.
                QKeyEvent changed = ChangedKey(*key, ruled.character);
                QCoreApplication::sendEvent(editor, &changed);
                return true;
            }
            case RuledKey::Kind::Unchanged:
                return false;
            case RuledKey::Kind::Untyped:
                // Only bare or keypad arrow keys navigate; with Shift or another modifier held,
                // they go to the editor.
                if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
                    if (handleNavigation(editor, column, key->key()))
                        return true;
                }
                break;
        }
    }
    // Keys not handled here, such as Tab and Escape, get the base delegate's handling.
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace fw
