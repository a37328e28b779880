/*
 * Builds one optional-features dialog per language from the FeatureControls table and binds its
 * controls to the plan's feature set for that language. Controls are made on the first show or the
 * first control lookup. During that first fill, features() points at startValues_, the set copied
 * at construction, so the first fill and its enabling match the start-up state before any later
 * refresh brings in the plan's present values. Check and list signals write into features() and
 * rerun the enabling rules for PTT ID timing, the scrambler and VOX. The begin-of-TX and end-of-TX
 * code fields refill an emptied code when they are left.
 */
#include "ui/features_dialog.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/entry_rules.h"
#include "ui/dialog_frame.h"
#include "ui/gbk_text.h"
#include "ui/gbk_validator.h"
#include "ui/key_rules.h"
#include "ui/look.h"
#include "ui/pick_list.h"
#include "ui/session.h"

namespace fw {
namespace {

// What each PTT ID timing item enables: the begin-of-TX and the end-of-TX code.
struct TimingEnabling {
    bool begin;
    bool end;
};
// Entries are matched by position in the timing list: the first item enables only the begin code,
// the second only the end code, and the third both.
constexpr TimingEnabling kTimingEnabling[] = {{true, false}, {false, true}, {true, true}};

// The controls that follow the VOX function box.
constexpr FeatureRole kVoxControls[] = {
    FeatureRole::VoxGainLevel, FeatureRole::VoxDelayTime, FeatureRole::VoxCancelOperation,
    FeatureRole::VoxProceedTone, FeatureRole::VoxInhibitOnReceive};

// Written into a begin or end code field, and into its plan member, when the field is left empty.
const char* kCodeOnLeaving = "23859";

}  // namespace

// startValues_ copies the plan's features for this language as they are at construction, and the
// first fill reads from that copy. The title and client size are chosen per language.
OptionalFeaturesDialog::OptionalFeaturesDialog(Session& session, Language language, QWidget* parent)
    : QDialog(parent),
      session_(session),
      language_(language),
      startValues_(session.plan.Features(language)) {
    setObjectName(language == Language::English ? "featuresDialogEnglish"
                                                : "featuresDialogChinese");
    MakeToolWindow(this);
    const int l = LanguageIndex(language);
    setWindowTitle(QString::fromUtf8(FeaturesFrame().title[l]));
    setFixedSize(FeaturesFrame().clientSize[l]);
}

// Controls read and write the start copy only while ensureBuilt fills them, and the live plan
// otherwise; signals fired by the first fill therefore change the copy, not the plan.
OptionalFeatures& OptionalFeaturesDialog::features() {
    return fillingStart_ ? startValues_ : session_.plan.Features(language_);
}

void OptionalFeaturesDialog::ensureBuilt() {
    if (built_)
        return;
    // Set before build, so build's nested control lookups return at once instead of recursing.
    built_ = true;
    build();
    // Filled as at start-up: with the feature set of that moment and the rules run on it. Only
    // then does the caller's own refresh, if any, bring the plan's present values, and its check
    // marks run their rules exactly where they would have on controls made at start-up (a mark
    // that changes runs its rule, one that stays does not), so the enabling comes out the same.
    fillingStart_ = true;
    refreshFromPlan();
    ApplyEnablingRules();
    // From here on, signals write to the plan again.
    fillingStart_ = false;
}

void OptionalFeaturesDialog::setVisible(bool visible) {
    if (visible)
        ensureBuilt();
    QDialog::setVisible(visible);
}

// May build the dialog; a role that has no row gives nullptr.
QWidget* OptionalFeaturesDialog::control(FeatureRole role) {
    ensureBuilt();
    const auto it = controls_.find(role);
    return it == controls_.end() ? nullptr : it->second;
}

// Rows are made in table order, with each group before its contents, since contents look up their
// parent through control. Table rows become plain group boxes here. Label and widget rectangles
// are chosen per language.
void OptionalFeaturesDialog::build() {
    const int l = LanguageIndex(language_);
    for (const FeatureControl& row : FeatureControls()) {
        QWidget* parent = row.group == FeatureRole::None ? this : control(row.group);
        const QString caption = QString::fromUtf8(row.caption[l]);
        if (!row.labelRect[l].isNull()) {
            auto* label = new QLabel(caption, parent);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setGeometry(row.labelRect[l]);
            if (parent != this)
                StyleGroupContents(label);
        }
        QWidget* widget = nullptr;
        switch (row.kind) {
            case ControlKind::Group:
            case ControlKind::Table:
                widget = new QGroupBox(caption, parent);
                StyleGroupBox(widget);
                break;
            case ControlKind::List: {
                auto* list = new PickList(parent);
                list->setItems(Vocabulary(*row.items).items[l]);
                const auto member = row.text;
                const FeatureRole role = row.role;
                // A picked timing item reruns the timing rule at once.
                connect(list, &PickList::picked, this, [this, member, role](const std::string& v) {
                    features().*member = v;
                    if (role == FeatureRole::PttIdTiming)
                        applyTimingRule();
                });
                InstallPickOnlyKeys(list);
                widget = list;
                break;
            }
            case ControlKind::Check: {
                auto* box = new QCheckBox(caption, parent);
                const auto member = row.flag;
                const FeatureRole role = row.role;
                // Runs on every change of the mark, by a click or by the program.
                connect(box, &QCheckBox::toggled, this, [this, member, role](bool checked) {
                    features().*member = checked;
                    if (role == FeatureRole::ScramblerActivation)
                        applyScramblerRule();
                    if (role == FeatureRole::VoxFunction)
                        applyVoxRule();
                });
                InstallPickOnlyKeys(box);
                widget = box;
                break;
            }
            case ControlKind::Text: {
                auto* line = new QLineEdit(parent);
                const auto member = row.text;
                connect(line, &QLineEdit::textEdited, this, [this, member](const QString& text) {
                    StoreIfChanged(features().*member, text);
                });
                // The two code fields take only DTMF keys, have a maximum length, and get the
                // leave rule through the event filter. Other text fields accept any key and are
                // limited by GbkLengthValidator instead.
                const bool code = row.role == FeatureRole::BeginOfTxCode ||
                                  row.role == FeatureRole::EndOfTxCode;
                if (code) {
                    line->setMaxLength(row.maxLength);
                    InstallKeyRule(line, DtmfKeyFilter);
                    line->installEventFilter(this);
                } else {
                    line->setValidator(new GbkLengthValidator(row.maxLength, line));
                    InstallKeyRule(line, [](char c) { return std::optional<char>(c); });
                }
                widget = line;
                break;
            }
            case ControlKind::Button: {
                auto* button = new QPushButton(caption, parent);
                button->setAutoDefault(false);
                // Every button except Default only hides the dialog.
                const bool reset = row.role == FeatureRole::DefaultButton;
                connect(button, &QPushButton::clicked, this, [this, reset] {
                    if (reset)
                        resetToDefaults();
                    else
                        hide();
                });
                widget = button;
                break;
            }
        }
        widget->setGeometry(row.rect[l]);
        if (parent != this)
            StyleGroupContents(widget);
        controls_[row.role] = widget;
    }
}

// Fills the controls from features(). Text fields are rewritten only when they differ, and setText
// emits no textEdited. setChecked emits toggled only when the mark changes, so a check box rule
// reruns only for a changed mark.
void OptionalFeaturesDialog::refreshFromPlan() {
    ensureBuilt();
    const OptionalFeatures& f = features();
    for (const FeatureControl& row : FeatureControls()) {
        QWidget* widget = control(row.role);
        switch (row.kind) {
            case ControlKind::List:
                static_cast<PickList*>(widget)->setValue(f.*row.text);
                break;
            case ControlKind::Check:
                static_cast<QCheckBox*>(widget)->setChecked(f.*row.flag);
                break;
            case ControlKind::Text: {
                auto* line = static_cast<QLineEdit*>(widget);
                const QString shown = ToDisplay(f.*row.text);
                if (line->text() != shown)
                    line->setText(shown);
                break;
            }
            default:
                break;
        }
    }
}

// Runs all three rules; they set separate controls, so their order does not change the outcome.
void OptionalFeaturesDialog::ApplyEnablingRules() {
    ensureBuilt();
    applyTimingRule();
    applyScramblerRule();
    applyVoxRule();
}

// Looks for the stored timing among at most the first three items of this dialog's language list
// and sets both code fields from the matching entry. For example, the second item enables the end
// code and disables the begin code.
void OptionalFeaturesDialog::applyTimingRule() {
    const auto& items = Vocabulary(Field::PttIdTiming).items[LanguageIndex(language_)];
    const std::string& timing = features().PttIdTiming;
    for (size_t i = 0; i < items.size() && i < std::size(kTimingEnabling); ++i) {
        if (items[i] == timing) {
            control(FeatureRole::BeginOfTxCode)->setEnabled(kTimingEnabling[i].begin);
            control(FeatureRole::EndOfTxCode)->setEnabled(kTimingEnabling[i].end);
            return;
        }
    }
    // Any other text leaves both as they are.
}

// Reads the check box, not the plan; the backup control is enabled only while activation is
// unchecked.
void OptionalFeaturesDialog::applyScramblerRule() {
    const bool active =
        static_cast<QCheckBox*>(control(FeatureRole::ScramblerActivation))->isChecked();
    control(FeatureRole::ScramblerBackup)->setEnabled(!active);
}

// Each VOX control is enabled exactly when the VOX function box is checked.
void OptionalFeaturesDialog::applyVoxRule() {
    const bool on = static_cast<QCheckBox*>(control(FeatureRole::VoxFunction))->isChecked();
    for (FeatureRole role : kVoxControls)
        control(role)->setEnabled(on);
}

// The rules are rerun explicitly because a mark that keeps its value through the reset emits no
// toggled.
void OptionalFeaturesDialog::resetToDefaults() {
    ensureBuilt();
    ResetFeatures(features(), language_);
    refreshFromPlan();
    ApplyEnablingRules();
}

// Only the two code fields have a rule. When the stored code counts as empty by IsEmptyText,
// kCodeOnLeaving goes into both the plan and the field; a non-empty code of any length stays.
void OptionalFeaturesDialog::applyLeaveRule(QWidget* field) {
    std::string OptionalFeatures::*member = nullptr;
    if (field == control(FeatureRole::BeginOfTxCode))
        member = &OptionalFeatures::BeginOfTxCode;
    else if (field == control(FeatureRole::EndOfTxCode))
        member = &OptionalFeatures::EndOfTxCode;
    if (!member || !IsEmptyText(features().*member))
        return;
    features().*member = kCodeOnLeaving;
    static_cast<QLineEdit*>(field)->setText(QString::fromLatin1(kCodeOnLeaving));
}

// The focused field's leave rule runs before focus advances; nothing happens when no widget has
// focus.
void OptionalFeaturesDialog::moveFocusOn() {
    QWidget* focus = focusWidget();
    if (!focus)
        return;
    applyLeaveRule(focus);
    AdvanceFocus(focus);
}

// build installs this filter only on the two code fields, so other fields never reach
// applyLeaveRule from here.
bool OptionalFeaturesDialog::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the field, not the window: switching to another window is no exit.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
        applyLeaveRule(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

}  // namespace fw
