/*
 * Builds the DTMF dialog lazily from the DtmfControls table and binds each control to a member of
 * the plan's DTMF settings through pointers to members. ensureBuilt runs build and then
 * refreshFromPlan once, on the first show or the first control lookup, so later calls find every
 * control in controls_. Widget signals write edits into session_.plan.Dtmf, and refreshFromPlan
 * pushes plan values back into the widgets. A language switch goes through exchangeCaptions, which
 * swaps the captions recorded in captioned_, and rebuildLists, which swaps list items and
 * translates stored values. The ID and stun code leave rules run on focus-out or through
 * moveFocusOn.
 */
#include "ui/dtmf_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/entry_rules.h"
#include "ui/autodial_grid.h"
#include "ui/dialog_frame.h"
#include "ui/gbk_text.h"
#include "ui/key_rules.h"
#include "ui/look.h"
#include "ui/pick_list.h"
#include "ui/session.h"

namespace fw {
namespace {

// The lists whose leading items differ between the languages.
constexpr DtmfRole kLanguageLists[] = {DtmfRole::DCodeAssignment, DtmfRole::GroupCode,
                                       DtmfRole::AutoResetTimer, DtmfRole::CallAlert,
                                       DtmfRole::Transpond};

// What a field holds after it is left with fewer than three characters.
struct LeaveRule {
    // The control watched, the settings member it edits, and the text put into both when the rule
    // fires; an empty replacement clears the stun code.
    DtmfRole role;
    std::string DtmfSettings::*text;
    const char* replacement;
};
// Only these two fields have a leave rule, and applyLeaveRule does nothing for any other widget.
// For example, an ID code left as "12" becomes "000", while a stun code left as "12" becomes
// empty.
const LeaveRule kLeaveRules[] = {
    {DtmfRole::IdCode, &DtmfSettings::IdCode, "000"},
    {DtmfRole::StunCode, &DtmfSettings::StunCode, ""},
};
// Compared with the stored string's byte count: codes this long or longer are kept as typed, and
// shorter ones, including empty, are replaced.
constexpr size_t kShortestCode = 3;

// Finds a role's table row by linear search; a role missing from the table yields the first row,
// so callers still get a reference.
const DtmfControl& ControlRow(DtmfRole role) {
    for (const DtmfControl& c : DtmfControls()) {
        if (c.role == role)
            return c;
    }
    return DtmfControls().front();
}

// The dialog-wide DTMF filter in front of a field's own rule.
CharRule Behind(CharRule own) {
    // Each typed character passes DtmfKeyFilter first, and only what it lets through, possibly
    // mapped to another character, reaches the field's own rule. A refusal by either filter drops
    // the key.
    return [own = std::move(own)](char c) -> std::optional<char> {
        const auto dtmf = DtmfKeyFilter(c);
        return dtmf ? own(*dtmf) : std::nullopt;
    };
}

// Used for pick lists and check boxes: of what the DTMF filter passes, only a carriage return is
// kept, so typing cannot change their values.
std::optional<char> PickOnly(char c) {
    return c == '\r' ? std::optional<char>(c) : std::nullopt;
}
// Accepts every character the DTMF filter passed, for text fields that have no rule of their own.
std::optional<char> Keep(char c) {
    return c;
}

}  // namespace

// Only the frame is set up here; the controls are made on first need by ensureBuilt. The size is
// fixed because controls are placed at absolute rectangles.
DtmfDialog::DtmfDialog(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName("dtmfDialog");
    MakeToolWindow(this);
    setWindowTitle(QStringLiteral("DTMF"));
    setFixedSize(kDtmfClientSize);
}

// built_ is set before build, because build looks up group parents through control, which calls
// ensureBuilt again; the flag makes those nested calls return at once instead of recursing.
void DtmfDialog::ensureBuilt() {
    if (built_)
        return;
    built_ = true;
    // Every caption exchange builds first, so the controls are made in the start-up captions.
    build();
    refreshFromPlan();
}

// Showing is the first point that needs the controls; hiding never builds them.
void DtmfDialog::setVisible(bool visible) {
    if (visible)
        ensureBuilt();
    QDialog::setVisible(visible);
}

// A role that has no row in the table gives nullptr.
QWidget* DtmfDialog::control(DtmfRole role) {
    ensureBuilt();
    const auto it = controls_.find(role);
    return it == controls_.end() ? nullptr : it->second;
}

// The cast relies on build making the Table row as an AutodialGrid.
AutodialGrid* DtmfDialog::autodialGrid() {
    return static_cast<AutodialGrid*>(control(DtmfRole::AutodialGrid));
}

// Walks the table in order. A row inside a group looks up the group's widget through control, so
// each group row must precede its contents. Every widget is stored under its role, and labels,
// groups and buttons are also recorded in captioned_ for exchangeCaptions.
void DtmfDialog::build() {
    const int l = LanguageIndex(captionLanguage_);
    for (const DtmfControl& row : DtmfControls()) {
        QWidget* parent = row.group == DtmfRole::None ? this : control(row.group);
        if (!row.labelRect.isNull()) {
            auto* label = new QLabel(QString::fromUtf8(row.caption[l]), parent);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setGeometry(row.labelRect);
            if (parent != this)
                StyleGroupContents(label);
            captioned_.emplace_back(&row, label);
        }
        QWidget* widget = nullptr;
        switch (row.kind) {
            case ControlKind::Group:
                widget = new QGroupBox(QString::fromUtf8(row.caption[l]), parent);
                StyleGroupBox(widget);
                captioned_.emplace_back(&row, widget);
                break;
            case ControlKind::List: {
                auto* list = new PickList(parent);
                list->setItems(Vocabulary(*row.items).items[l]);
                const auto member = row.text;
                connect(list, &PickList::picked, this,
                        [this, member](const std::string& v) { session_.plan.Dtmf.*member = v; });
                InstallKeyRule(list, Behind(PickOnly));
                widget = list;
                break;
            }
            case ControlKind::Check: {
                auto* box = new QCheckBox(parent);
                const auto member = row.flag;
                connect(box, &QCheckBox::toggled, this,
                        [this, member](bool checked) { session_.plan.Dtmf.*member = checked; });
                InstallKeyRule(box, Behind(PickOnly));
                widget = box;
                break;
            }
            case ControlKind::Text: {
                auto* line = new QLineEdit(parent);
                line->setMaxLength(row.maxLength);
                const auto member = row.text;
                connect(line, &QLineEdit::textEdited, this, [this, member](const QString& text) {
                    StoreIfChanged(session_.plan.Dtmf.*member, text);
                });
                // The ID code field puts IdCodeKeyFilter behind the DTMF filter, while other text
                // fields take any DTMF key. The dialog filters each text field's focus events for
                // the leave rules.
                InstallKeyRule(line,
                               Behind(row.role == DtmfRole::IdCode ? CharRule(IdCodeKeyFilter)
                                                                    : CharRule(Keep)));
                line->installEventFilter(this);
                widget = line;
                break;
            }
            case ControlKind::Table:
                // The autodial table is bound to the session itself and is filled by its own
                // refreshFromPlan.
                widget = new AutodialGrid(session_, parent);
                break;
            case ControlKind::Button: {
                auto* button = new QPushButton(QString::fromUtf8(row.caption[l]), parent);
                button->setAutoDefault(false);
                // Every button except Default only hides the dialog, which stays built for the
                // next show.
                const bool reset = row.role == DtmfRole::DefaultButton;
                connect(button, &QPushButton::clicked, this, [this, reset] {
                    if (reset)
                        resetToDefaults();
                    else
                        hide();
                });
                captioned_.emplace_back(&row, button);
                widget = button;
                break;
            }
        }
        // Every kind sets widget, so geometry and storage apply to each row; widgets inside a
        // group also get the group styling.
        widget->setGeometry(row.rect);
        if (parent != this)
            StyleGroupContents(widget);
        controls_[row.role] = widget;
    }
    // The stun type only shows what the radio or a file holds; nothing enables it.
    control(DtmfRole::StunType)->setEnabled(false);
}

// Text fields are rewritten only when their text differs, and setText emits no textEdited, so
// nothing is stored back. setChecked emits toggled only on a change, and then stores the value it
// was set from.
void DtmfDialog::refreshFromPlan() {
    ensureBuilt();
    const DtmfSettings& d = session_.plan.Dtmf;
    for (const DtmfControl& row : DtmfControls()) {
        QWidget* widget = control(row.role);
        switch (row.kind) {
            case ControlKind::List:
                static_cast<PickList*>(widget)->setValue(d.*row.text);
                break;
            case ControlKind::Check:
                static_cast<QCheckBox*>(widget)->setChecked(d.*row.flag);
                break;
            case ControlKind::Text: {
                auto* line = static_cast<QLineEdit*>(widget);
                const QString shown = ToDisplay(d.*row.text);
                if (line->text() != shown)
                    line->setText(shown);
                break;
            }
            case ControlKind::Table:
                // The grid reads the plan itself; this row only triggers that.
                autodialGrid()->refreshFromPlan();
                break;
            default:
                break;
        }
    }
}

// Any open autodial editor is committed first, so that no editor is left holding text from before
// the reset.
void DtmfDialog::resetToDefaults() {
    ensureBuilt();
    autodialGrid()->commitOpenEditor();
    ResetDtmf(session_.plan.Dtmf, session_.language);
    refreshFromPlan();
}

// Flips captionLanguage_ and rewrites the caption of each recorded widget, using the widget's type
// to choose the setter. Calling it twice returns to the first language.
void DtmfDialog::exchangeCaptions() {
    ensureBuilt();
    captionLanguage_ = OtherLanguage(captionLanguage_);
    const int l = LanguageIndex(captionLanguage_);
    for (const auto& [row, widget] : captioned_) {
        const QString caption = QString::fromUtf8(row->caption[l]);
        if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(caption);
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(caption);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(caption);
    }
}

// For each list in kLanguageLists, the first pairs.size() items are replaced by the vocabulary
// words of `language`, and the rest are kept. For example, with two pairs and items [A, B, 1, 2],
// the result is [X, Y, 1, 2], where X and Y are that language's words. The stored value is then
// translated where possible and shown.
void DtmfDialog::rebuildLists(Language language) {
    ensureBuilt();
    DtmfSettings& d = session_.plan.Dtmf;
    for (DtmfRole role : kLanguageLists) {
        const DtmfControl& row = ControlRow(role);
        const FieldVocabulary& vocabulary = Vocabulary(*row.items);
        auto* list = static_cast<PickList*>(control(role));
        std::vector<std::string> items = list->items();
        // The leading items are replaced whatever they were; the rest (numbers, letters) stay.
        const size_t replaced = std::min(vocabulary.pairs.size(), items.size());
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(replaced));
        std::vector<std::string> leading;
        for (const auto& [chinese, english] : vocabulary.pairs) {
            leading.push_back(language == Language::English ? english : chinese);
        }
        items.insert(items.begin(), leading.begin(), leading.end());
        list->setItems(items);
        // A value for which TranslateValue finds no translation stays as stored.
        if (auto translated = TranslateValue(*row.items, d.*row.text, language))
            d.*row.text = *translated;
        list->setValue(d.*row.text);
    }
    autodialGrid()->setTitles(language);
}

// Compares the field with each rule's control, so a field without a rule is left untouched. The
// replacement goes into both the plan and the field, because setText emits no textEdited to store
// it.
void DtmfDialog::applyLeaveRule(QWidget* field) {
    for (const LeaveRule& rule : kLeaveRules) {
        if (control(rule.role) != field)
            continue;
        std::string& text = session_.plan.Dtmf.*rule.text;
        if (text.size() < kShortestCode) {
            text = rule.replacement;
            static_cast<QLineEdit*>(field)->setText(QString::fromLatin1(rule.replacement));
        }
    }
}

// An open autodial editor takes precedence: its text is committed and focus moves on from the
// grid, with no leave rule run. Otherwise, the focused field's leave rule runs before focus
// advances.
void DtmfDialog::moveFocusOn() {
    if (!built_)
        return;  // nothing is being edited in controls not yet made
    AutodialGrid* grid = autodialGrid();
    if (grid->isEditing()) {
        grid->commitOpenEditor();
        AdvanceFocus(grid);
        return;
    }
    QWidget* focus = focusWidget();
    if (!focus)
        return;
    applyLeaveRule(focus);
    AdvanceFocus(focus);
}

// build installs this filter on the text fields. Focus lost to another window or to a popup leaves
// the text as it is, and any other focus loss runs the leave rule. The event is then passed on
// unchanged.
bool DtmfDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the field, not the window.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            applyLeaveRule(static_cast<QWidget*>(watched));
    }
    return QDialog::eventFilter(watched, event);
}

// Each time the dialog becomes active, the autodial grid rewrites its entry numbers; reaching the
// grid through autodialGrid builds the dialog if needed.
void DtmfDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        autodialGrid()->writeEntryNumbers();
    QDialog::changeEvent(event);
}

}  // namespace fw
