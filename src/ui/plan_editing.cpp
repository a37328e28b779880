// The Program's side of undo, redo and leaving the plan: the keys of the editing windows, the
// whole-plan step other commands use, and the Save / Discard / Cancel question.
#include <QKeySequence>
#include <QShortcut>

#include "ui/dtmf_dialog.h"
#include "ui/features_dialog.h"
#include "ui/main_window.h"
#include "ui/plan_file_commands.h"
#include "ui/plan_history.h"
#include "ui/program.h"
#include "ui/text/edit_texts.h"

namespace fw {
namespace {

struct HistoryKey {
    const char* key;
    void (PlanHistory::*action)();
};
// Explicit keys: the platform's Redo sequence differs between systems, and two shortcuts on one
// key would cancel each other out.
constexpr HistoryKey kHistoryKeys[] = {
    {"Ctrl+Z", &PlanHistory::undo},
    {"Ctrl+Y", &PlanHistory::redo},
    {"Ctrl+Shift+Z", &PlanHistory::redo},
};

}  // namespace

void Program::attachHistory() {
    history_ = std::make_unique<PlanHistory>(session_.plan, [this] { showPlan(); });
    history_->setEditDescription(EditTextFor(EditText::EditStep, session_.language));
    for (QWidget* window :
         {static_cast<QWidget*>(mainWindow_.get()), static_cast<QWidget*>(featuresEnglish_),
          static_cast<QWidget*>(featuresChinese_),
          static_cast<QWidget*>(dtmfDialog_)}) {
        for (const HistoryKey& key : kHistoryKeys) {
            auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(key.key)), window);
            connect(shortcut, &QShortcut::activated, this,
                    [this, action = key.action] { (history_.get()->*action)(); });
        }
    }
    mainWindow_->setLeaveGuard([this] { return mayLeavePlan(); });
}

void Program::ReplacePlanUndoable(const ChannelPlan& plan, const QString& description) {
    history_->replacePlan(plan, description);
}

bool Program::mayLeavePlan() {
    commitPendingEdits(mainWindow_.get());
    if (!history_->isModified())
        return true;
    const QString question = EditTextFor(EditText::LeaveQuestion, session_.language);
    const std::vector<MessageButton> buttons = {MessageButton::Save, MessageButton::Discard,
                                                MessageButton::Cancel};
    const MessageButton answer =
        session_.language == Language::Chinese
            ? session_.messages.chineseBox(mainWindow_.get(), BoxCaption::Hint, question,
                                           MessageIcon::Warning, buttons)
            : session_.messages.englishDialog(mainWindow_.get(), MessageIcon::Question, question,
                                              buttons);
    switch (answer) {
        case MessageButton::Save:
            SaveCommand(session_, *this, fileChooser_);
            // A cancelled or failed save keeps the plan where it is.
            return !history_->isModified();
        case MessageButton::Discard:
            return true;
        default:
            return false;
    }
}

}  // namespace fw
