// The supervision countdown of a transfer: a radio that stays silent for 500 ms leads to a
// restart from the handshake, a wrong-password message or the user's choice.
#include "link/clone_transfer.h"

#include <optional>

namespace fw {

void CloneTransfer::Arm() {
    // Arming a running countdown changes nothing: the 500 ms count from the earlier arm.
    if (supervision_ != Scheduler::kNoTimer) {
        return;
    }
    supervision_ = scheduler_.ScheduleAfter(kSupervision, [this] {
        supervision_ = Scheduler::kNoTimer;
        OnExpiry();
    });
}

void CloneTransfer::Disarm() {
    scheduler_.Cancel(supervision_);
    supervision_ = Scheduler::kNoTimer;
}

TransferDirection CloneTransfer::SupervisedDirection() const {
    return running_ == TransferDirection::Read ? TransferDirection::Read : TransferDirection::Write;
}

void CloneTransfer::EndTransfer(TransferOutcome outcome) {
    ++endCount_;
    view_.TransferEnded(outcome);
}

void CloneTransfer::OnExpiry() {
    Disarm();
    // The prompt (or the wrong-password message) of an earlier expiry is still open: late replies
    // moved the transfer on under it and their countdown ran out too. One prompt decides; its
    // answer is still to come.
    if (promptOpen_)
        return;
    const Language language = questions_.CurrentLanguage();
    // Replies keep arriving while the prompt is open. If one of them ended the transfer (a late
    // 'F', an encoder refusal), the answer no longer applies: a Retry must not start it again.
    const std::uint64_t endsBefore = endCount_;
    const auto whileOpen = [this](auto&& show) {
        promptOpen_ = true;
        auto result = show();
        promptOpen_ = false;
        return result;
    };
    const auto ask = [&] {
        const NoticeButton answer = whileOpen(
            [&] { return questions_.Ask(MakeNotice(NoticeId::CheckConnection, language)); });
        return endCount_ == endsBefore ? std::optional(answer) : std::nullopt;
    };
    if (language == Language::English) {
        const std::optional<NoticeButton> answer = ask();
        if (!answer)
            return;
        if (*answer == NoticeButton::Retry) {
            if (Restart()) {
                view_.BringTransferDialogToFront(SupervisedDirection());
            }
        } else {
            GiveUpEnglish(PromptOutcome());
        }
        return;
    }
    // A radio silent at the password step has refused the password, unless the line is gone.
    if (step_ == TransferStep::WaitPasswordReply && !lineFault_) {
        whileOpen([&] {
            view_.ShowMessage(MakeNotice(NoticeId::WrongPassword, language));
            return true;
        });
        if (endCount_ == endsBefore)
            GiveUpChinese(TransferOutcome::PasswordRejected);
        return;
    }
    if (handshakeUnanswered_) {
        handshakeUnanswered_ = false;  // so the silent restart happens once per start
        Restart();
        return;
    }
    const std::optional<NoticeButton> answer = ask();
    if (!answer)
        return;
    if (*answer == NoticeButton::Retry) {
        Restart();
    } else {
        GiveUpChinese(PromptOutcome());
    }
}

TransferOutcome CloneTransfer::PromptOutcome() const {
    if (step_ != TransferStep::WaitPasswordReply)
        return TransferOutcome::GaveUp;
    return lineFault_ ? TransferOutcome::LineClosed : TransferOutcome::PasswordRejected;
}

bool CloneTransfer::Restart() {
    ResetCounters();
    progress_[0] = progress_[1] = 0;
    view_.ShowProgress(TransferDirection::Read, 0, clone::kReadProgressMax);
    view_.ShowProgress(TransferDirection::Write, 0, clone::kWriteProgressMax);
    if (!ReopenPort()) {
        // Without a port nothing can follow: end as a give-up does, so the window comes back.
        GiveUp(TransferOutcome::PortFailed);
        return false;
    }
    direction_ = SupervisedDirection();
    After(kRestartWait, &CloneTransfer::SendRestartHandshake);
    return true;
}

void CloneTransfer::SendRestartHandshake() {
    Send(clone::kHandshake);
    Arm();
}

void CloneTransfer::GiveUp(TransferOutcome outcome) {
    if (questions_.CurrentLanguage() == Language::English) {
        GiveUpEnglish(outcome);
    } else {
        GiveUpChinese(outcome);
    }
}

void CloneTransfer::GiveUpChinese(TransferOutcome outcome) {
    scheduler_.Cancel(wait_);
    wait_ = Scheduler::kNoTimer;
    const TransferDirection direction = SupervisedDirection();
    // Hiding a dialog closes the port in the window program; here it is closed for every host.
    port_.ClosePort();
    view_.ReturnToDialog(direction);
    ResetProgress(direction);
    SetRunning(TransferDirection::None);
    view_.EnableMainWindow(true);
    EndTransfer(outcome);
}

void CloneTransfer::GiveUpEnglish(TransferOutcome outcome) {
    scheduler_.Cancel(wait_);
    wait_ = Scheduler::kNoTimer;
    port_.ClosePort();
    SetRunning(TransferDirection::None);
    view_.EnableMainWindow(true);
    EndTransfer(outcome);
}

}  // namespace fw
