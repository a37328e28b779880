#include "support/transfer_fakes.h"

#include <algorithm>
#include <cstdio>

namespace fw::test {
namespace {
const char* Name(TransferDirection d) {
    // Any direction other than Read or Write is named "none".
    return d == TransferDirection::Read ? "read" : d == TransferDirection::Write ? "write" : "none";
}
}  // namespace

std::vector<NoticeId> ScriptedHost::NoticeIds() const {
    std::vector<NoticeId> ids;
    for (const auto& n : notices) {
        ids.push_back(n.id);
    }
    return ids;
}

TransferPasswords ScriptedHost::Passwords(TransferDirection dialog) const {
    // A read uses only the read password and never changes a password.
    if (dialog == TransferDirection::Read)
        return {readPassword, {}, false};
    return {writePassword, newPassword, changePassword};
}

void ScriptedHost::ShowProgress(TransferDirection dialog, int position, int maximum) {
    // progress keeps only the latest position per dialog, while writeProgressHistory keeps every
    // write position.
    progress[dialog] = {position, maximum};
    if (dialog == TransferDirection::Write) {
        writeProgressHistory.push_back(position);
    }
}

void ScriptedHost::ShowRunning(TransferDirection running) {
    // Read is handled before Write, so moving from a running read to a write logs "release read"
    // then "press write". A button whose state does not change logs nothing.
    for (const TransferDirection button : {TransferDirection::Read, TransferDirection::Write}) {
        bool& pressed = button == TransferDirection::Read ? readPressed : writePressed;
        if (pressed != (running == button))
            log.push_back(std::string(pressed ? "release " : "press ") + Name(button));
        pressed = running == button;
    }
}

void ScriptedHost::EnableMainWindow(bool enabled) {
    mainEnabled = enabled;
    log.push_back(enabled ? "enable" : "disable");
}

void ScriptedHost::ApplyEnablingRules() {
    ++enablingRulesRuns;
    log.push_back("enabling rules");
}

void ScriptedHost::ReturnToDialog(TransferDirection dialog) {
    shownDialog = dialog;
    log.push_back(std::string("show ") + Name(dialog));
}

void ScriptedHost::BringTransferDialogToFront(TransferDirection dialog) {
    log.push_back(std::string("front ") + Name(dialog));
}

void ScriptedHost::Record(const Notice& notice) {
    notices.push_back(notice);
    log.push_back("notice " + notice.text);
    // The hook runs after the notice is recorded and logged, so it can see it.
    if (duringNotice) {
        duringNotice(notice);
    }
}

void ScriptedHost::ShowMessage(const Notice& notice) {
    Record(notice);
}

NoticeButton ScriptedHost::Ask(const Notice& prompt) {
    Record(prompt);
    if (answers.empty()) {
        // When the script runs out, Cancel is returned.
        return NoticeButton::Cancel;
    }
    const NoticeButton answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedHost::PlanDecoded() {
    ++planDecodedRuns;
    log.push_back("decoded");
}

void ScriptedHost::TransferEnded(TransferOutcome outcome) {
    outcomes.push_back(outcome);
    log.push_back("ended");
}

Scheduler::TimerId FakeScheduler::ScheduleAfter(std::chrono::milliseconds delay,
                                                std::function<void()> task) {
    // Ids start at 1, increase, and are never reused, so cancelling an old id cannot hit a newer
    // task.
    const TimerId id = next_++;
    tasks_[id] = Task{now_ + delay, std::move(task)};
    return id;
}

void FakeScheduler::Cancel(TimerId id) {
    // Cancelling an unknown or already-run id does nothing.
    tasks_.erase(id);
}

void FakeScheduler::Advance(std::chrono::milliseconds by) {
    const auto end = now_ + by;
    for (;;) {
        auto next = tasks_.end();
        for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
            // Picks the earliest task due by the end time. On a tie the lower id, scheduled first,
            // wins, because the comparison is strict.
            if (it->second.due <= end &&
                (next == tasks_.end() || it->second.due < next->second.due)) {
                next = it;
            }
        }
        if (next == tasks_.end()) {
            break;
        }
        now_ = next->second.due;
        // The task is taken out before it runs, so it may schedule or cancel tasks freely. Tasks
        // it schedules that fall due by the end time run in this same call. For example, with now
        // at 0 and tasks due at 30 and 50, Advance(40) runs the first at 30 and ends at 40.
        auto run = std::move(next->second.run);
        tasks_.erase(next);
        run();
    }
    // A task may have advanced the clock itself (a modal prompt letting time pass): never back.
    now_ = std::max(now_, end);
}

void FakePort::OpenPort() {
    // Every attempt is counted, including failed ones. With failOpensFrom 2, the first open
    // succeeds and the second throws.
    ++opens;
    if (open_) {
        // Opening an open port fails even when failOpensFrom would allow it.
        throw ECommsError("This serial port already opened");
    }
    if (failOpensFrom > 0 && opens >= failOpensFrom) {
        throw ECommsError("Error opening serial port");
    }
    open_ = true;
}

bool FakePort::WriteData(const std::uint8_t* data, std::size_t count) {
    if (!open_ || count == 0) {
        // Writing to a closed port or writing no bytes records nothing and returns false.
        return false;
    }
    // Without a clock, writes are stamped at 0 ms.
    sent.push_back(
        {clock_ ? clock_->Now() : std::chrono::milliseconds(0), Bytes(data, data + count)});
    return true;
}

std::string Hex(const Bytes& bytes) {
    std::string s;
    char b[4];
    for (auto byte : bytes) {
        // Two upper-case digits per byte: {0x0A, 0xFF} gives "0AFF". b holds the two digits and
        // the terminator.
        std::snprintf(b, sizeof b, "%02X", byte);
        s += b;
    }
    return s;
}

}  // namespace fw::test
