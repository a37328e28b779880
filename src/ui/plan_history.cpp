/*
 * Turns changes of the shared plan into QUndoStack steps by comparing it with last_, the copy
 * taken at the latest step. An application-wide event filter queues recordTyping after key
 * presses, mouse releases and focus losses, while record does the same comparison for callers that
 * name the step. Every public action first records pending edits, so undo, save and the modified
 * check all see them. PlanStep restores whole copies through apply, which also resets last_, so a
 * restored plan is not taken for a new edit.
 */
#include "ui/plan_history.h"

#include <QApplication>
#include <QLineEdit>
#include <QUndoCommand>

namespace fw {

class PlanStep : public QUndoCommand {
  public:
    static constexpr int kTypingId = 1;

    // `typingIn`: the text field typed into, with the number of its typing session (which ends
    // when the focus leaves it); nullptr for any other action.
    PlanStep(PlanHistory& history, ChannelPlan before, ChannelPlan after, const QString& text,
             const QObject* typingIn = nullptr, int session = 0)
        : QUndoCommand(text),
          history_(history),
          before_(std::move(before)),
          after_(std::move(after)),
          typingIn_(typingIn),
          session_(session) {}

    // The plan already holds `after_` when the step is pushed.
    void redo() override {
        // QUndoStack::push calls redo at once; that first call finds the plan already holding
        // after_ and skips the copy and redraw.
        if (!firstRedo_)
            history_.apply(after_);
        firstRedo_ = false;
    }
    void undo() override { history_.apply(before_); }

    // Typing steps share one id, so the stack offers each new typing step to the top step for
    // merging; -1 never merges.
    int id() const override { return typingIn_ ? kTypingId : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const PlanStep*>(other);
        if (next->typingIn_ != typingIn_ || next->session_ != session_)
            return false;
        // The merged step keeps its own before_: typing 1, 2 and 3 into one field undoes as one
        // step back to the text before the 1.
        after_ = next->after_;
        return true;
    }

  private:
    PlanHistory& history_;
    ChannelPlan before_;
    ChannelPlan after_;
    const QObject* typingIn_;
    int session_;
    bool firstRedo_ = true;
};

PlanHistory::PlanHistory(ChannelPlan& plan, std::function<void()> showPlan, QObject* parent)
    : QObject(parent), plan_(plan), last_(plan), showPlan_(std::move(showPlan)) {
    qApp->installEventFilter(this);
}

PlanHistory::~PlanHistory() {
    qApp->removeEventFilter(this);
}

void PlanHistory::record(const QString& description) {
    if (paused_ || plan_ == last_)
        return;
    stack_.push(new PlanStep(*this, last_, plan_, description));
    last_ = plan_;
}

void PlanHistory::recordTyping() {
    // Cleared first so the next event can queue another check.
    checkQueued_ = false;
    if (paused_ || plan_ == last_)
        return;
    // Text fields write each keystroke into the plan: keystrokes into the same field merge.
    const QObject* typingIn = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    stack_.push(new PlanStep(*this, last_, plan_, editDescription_, typingIn, typingSession_));
    last_ = plan_;
}

void PlanHistory::replacePlan(const ChannelPlan& plan, const QString& description) {
    // Pending edits become their own step first, so undoing the replacement returns to the plan
    // with those edits in it.
    record(editDescription_);
    plan_ = plan;
    showPlan_();
    record(description);
}

void PlanHistory::undo() {
    // Without this, unrecorded edits would be lost by the undo with no redo to bring them back.
    record(editDescription_);
    stack_.undo();
}

void PlanHistory::redo() {
    record(editDescription_);
    stack_.redo();
}

void PlanHistory::apply(const ChannelPlan& plan) {
    plan_ = plan;
    last_ = plan;
    showPlan_();
}

void PlanHistory::markSaved() {
    if (paused_)
        return;
    record(editDescription_);
    stack_.setClean();
    modifiedBeforeRestart_ = false;
}

void PlanHistory::setPaused(bool paused) {
    paused_ = paused;
    if (!paused)
        last_ = plan_;
}

bool PlanHistory::isModified() {
    record(editDescription_);
    return modifiedBeforeRestart_ || !stack_.isClean();
}

void PlanHistory::restartAfterConversion(bool modified) {
    stack_.clear();
    last_ = plan_;
    // QUndoStack::clear leaves the stack clean, so this flag alone carries earlier unsaved edits
    // forward.
    modifiedBeforeRestart_ = modified;
}

bool PlanHistory::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusOut:
            if (qobject_cast<QLineEdit*>(watched))
                ++typingSession_;
            [[fallthrough]];
        case QEvent::KeyPress:
        case QEvent::MouseButtonRelease:
            // Looked at once the event has done its work.
            if (!checkQueued_) {
                checkQueued_ = true;
                QMetaObject::invokeMethod(this, &PlanHistory::recordTyping, Qt::QueuedConnection);
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace fw
