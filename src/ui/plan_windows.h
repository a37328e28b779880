#pragma once
// The windows that show the plan, as the commands that replace or convert it need them: the
// open and save commands, the language switch and the radio link. The Program supplies them;
// each command takes only this and the Session, not the whole program.

#include "model/language.h"

class QWidget;

namespace fw {

class DtmfDialog;
class MainWindow;
class OptionalFeaturesDialog;
class PlanHistory;

class PlanWindows {
  public:
    virtual MainWindow& mainWindow() = 0;
    virtual OptionalFeaturesDialog& featuresDialog(Language language) = 0;
    virtual DtmfDialog& dtmfDialog() = 0;

    // The starting window, then each shown features and DTMF dialog, moves its focus on, so
    // that open edits commit and run their rules.
    virtual void commitPendingEdits(QWidget* startingWindow) = 0;
    // Every window re-reads the plan (after a file load or a read from the radio).
    virtual void refreshFromPlan() = 0;
    // Hides the optional features dialogs and the DTMF dialog.
    virtual void hideDialogs() = 0;

    // Undo, redo and unsaved edits of the plan.
    virtual PlanHistory& history() = 0;
    // Before the plan is left (Open, New, Exit): an open edit is committed and, if the plan
    // holds unsaved edits, Save / Discard / Cancel is asked. True when the plan may go.
    virtual bool mayLeavePlan() = 0;

  protected:
    ~PlanWindows() = default;
};

}  // namespace fw
