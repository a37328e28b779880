/*
 * Runs the Open and Save menu commands against the shared Session and the PlanWindows interface.
 * Both first commit pending edits in the windows; Open then asks mayLeavePlan, and either command
 * stops when the file chooser returns no path. Save marks the history saved only after
 * SavePlanFile succeeds. Open loads into the plan in place and refreshes the windows, and every
 * outcome except an unreadable file ends by running the features dialog's enabling rules.
 */
#include "ui/plan_file_commands.h"

#include "store/plan_file.h"
#include "ui/features_dialog.h"
#include "ui/language_switch.h"
#include "ui/main_window.h"
#include "ui/plan_windows.h"
#include "ui/session.h"
#include "ui/plan_history.h"

namespace fw {
namespace {

// A file of the wrong type is shown as an error box in the interface language, whereas other
// failures go through report with the application title.
void ShowWrongType(Session& session, PlanWindows& windows, const PlanFileResult& result) {
    const QString text = QString::fromStdString(result.message);
    if (session.language == Language::Chinese)
        session.messages.chineseBox(&windows.mainWindow(), BoxCaption::Error, text,
                                    MessageIcon::Error, {MessageButton::Ok});
    else
        session.messages.englishDialog(&windows.mainWindow(), MessageIcon::Error, text,
                                       {MessageButton::Ok});
}

}  // namespace

void SaveCommand(Session& session, PlanWindows& windows, const FileChooser& choose) {
    windows.commitPendingEdits(&windows.mainWindow());
    const std::optional<QString> path =
        choose(FileDialogMode::Save, session.fileNames.save, &windows.mainWindow());
    if (!path)
        return;
    // The chosen path is remembered for the next Save dialog even if writing then fails.
    session.fileNames.save = *path;
    const PlanFileResult result = SavePlanFile(session.plan, session.language, path->toStdString());
    if (!result.ok()) {
        session.messages.report(&windows.mainWindow(), session.applicationTitle,
                                QString::fromStdString(result.message));
        return;
    }
    // Skipped on failure, so mayLeavePlan still finds the plan modified.
    windows.history().markSaved();
}

void OpenCommand(Session& session, PlanWindows& windows, const FileChooser& choose) {
    windows.commitPendingEdits(&windows.mainWindow());
    if (!windows.mayLeavePlan())
        return;
    const std::optional<QString> path =
        choose(FileDialogMode::Open, session.fileNames.open, &windows.mainWindow());
    if (path) {
        session.fileNames.open = *path;
        const PlanFileResult result =
            LoadPlanFile(path->toStdString(), session.language, session.plan);
        switch (result.status) {
            case PlanFileResult::Status::Ok:
                if (result.converted)
                    ShowConversion(windows, session.language, result.title);
                windows.refreshFromPlan();
                break;
            case PlanFileResult::Status::WrongType:
                ShowWrongType(session, windows, result);
                break;
            default:
                // The file could not be read: the plan is as it was, and the enabling rules
                // are not run again.
                session.messages.report(&windows.mainWindow(), session.applicationTitle,
                                        QString::fromStdString(result.message));
                return;
        }
    }
    // Reached also when the file dialog was cancelled or the file had the wrong type.
    windows.featuresDialog(session.language).ApplyEnablingRules();
}

}  // namespace fw
