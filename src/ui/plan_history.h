#pragma once
// Undo and redo of the plan, one step per user action, and whether the plan holds edits that
// were not saved.
//
// A step is the whole plan before and after the action (a plan is a few kilobytes). Edits are
// caught where they happen: after each key press or click the plan is compared with the last
// step, and a difference becomes a step, so every window's edits are covered without each
// control reporting them. Typing into one text field is one step until the focus leaves it.
// Whole-plan actions (paste, clear, Open, a read, New, a restored backup) record their step
// themselves with `record`, or `replacePlan`.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <functional>

#include "model/channel_plan.h"

namespace fw {

class PlanHistory : public QObject {
    Q_OBJECT
  public:
    // `showPlan` makes every window show the plan again after an undo or redo.
    PlanHistory(ChannelPlan& plan, std::function<void()> showPlan, QObject* parent = nullptr);
    ~PlanHistory() override;

    QUndoStack& stack() { return stack_; }
    // The name of steps recorded after a key press or click, in the interface language.
    void setEditDescription(const QString& text) { editDescription_ = text; }

    // The plan's changes since the last step become one step named `description`; nothing
    // when the plan is as it was.
    void record(const QString& description);
    // Sets the plan to `plan` as one undoable step and shows it.
    void replacePlan(const ChannelPlan& plan, const QString& description);

    void undo();
    void redo();

    // The plan as it is now is what the file or the radio holds (Save, Open, a read, New).
    void markSaved();
    // Edits since the last markSaved that undo has not taken back.
    bool isModified();
    // The plan was converted into the other language: earlier steps no longer fit it. Whether
    // it holds unsaved edits is kept.
    void restartAfterConversion(bool modified);
    // While paused, changes of the plan are neither steps nor a save: Verify reads the radio
    // into the plan and puts the plan back, which is no edit of the user's. On resuming, the plan
    // must be as it was when paused.
    void setPaused(bool paused);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class PlanStep;
    void apply(const ChannelPlan& plan);
    void recordTyping();

    ChannelPlan& plan_;
    ChannelPlan last_;
    std::function<void()> showPlan_;
    QUndoStack stack_;
    bool modifiedBeforeRestart_ = false;
    bool paused_ = false;
    bool checkQueued_ = false;
    int typingSession_ = 0;
    QString editDescription_;
};

}  // namespace fw
