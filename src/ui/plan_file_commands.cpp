#include "ui/plan_file_commands.h"

#include "store/plan_file.h"
#include "ui/features_dialog.h"
#include "ui/language_switch.h"
#include "ui/main_window.h"
#include "ui/plan_history.h"
#include "ui/program.h"

namespace fw {
namespace {

void ShowWrongType(Program& program, const PlanFileResult& result) {
    Session& session = program.session();
    const QString text = QString::fromStdString(result.message);
    if (session.language == Language::Chinese)
        session.messages.chineseBox(&program.mainWindow(), BoxCaption::Error, text,
                                    MessageIcon::Error, {MessageButton::Ok});
    else
        session.messages.englishDialog(&program.mainWindow(), MessageIcon::Error, text,
                                       {MessageButton::Ok});
}

}  // namespace

void SaveCommand(Program& program) {
    Session& session = program.session();
    program.commitPendingEdits(&program.mainWindow());
    const std::optional<QString> path =
        program.fileChooser()(FileDialogMode::Save, session.fileNames.save, &program.mainWindow());
    if (!path)
        return;
    session.fileNames.save = *path;
    const PlanFileResult result = SavePlanFile(session.plan, session.language, path->toStdString());
    if (!result.ok()) {
        session.messages.report(&program.mainWindow(), session.applicationTitle,
                                QString::fromStdString(result.message));
        return;
    }
    program.history().markSaved();
}

void OpenCommand(Program& program) {
    Session& session = program.session();
    program.commitPendingEdits(&program.mainWindow());
    if (!program.mayLeavePlan())
        return;
    const std::optional<QString> path =
        program.fileChooser()(FileDialogMode::Open, session.fileNames.open, &program.mainWindow());
    if (path) {
        session.fileNames.open = *path;
        const PlanFileResult result =
            LoadPlanFile(path->toStdString(), session.language, session.plan);
        switch (result.status) {
            case PlanFileResult::Status::Ok:
                if (result.converted)
                    ShowConversion(program, session.language, result.title);
                program.refreshFromPlan();
                break;
            case PlanFileResult::Status::WrongType:
                ShowWrongType(program, result);
                break;
            default:
                // The file could not be read: the plan is as it was, and the enabling rules
                // are not run again.
                session.messages.report(&program.mainWindow(), session.applicationTitle,
                                        QString::fromStdString(result.message));
                return;
        }
    }
    program.currentFeaturesDialog().ApplyEnablingRules();
}

}  // namespace fw
