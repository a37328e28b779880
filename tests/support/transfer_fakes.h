#pragma once
// Stand-ins for the program around a clone transfer: a host that records what the transfer
// does and answers prompts from a script, a virtual clock, and a port that records its traffic;
// and a transfer wired to all three.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "link/clone_transfer.h"
#include "link/comm_port.h"
#include "link/scheduler.h"
#include "link/transfer_host.h"

namespace fw::test {

using Bytes = std::vector<std::uint8_t>;

class ScriptedHost : public TransferHost {
  public:
    Language language = Language::Chinese;
    std::string portName = "/dev/null";
    std::string readPassword, writePassword, newPassword;
    bool changePassword = false;
    // Answers to prompts with more than one button, in order; Cancel when the script runs out.
    std::deque<NoticeButton> answers;
    // Called while a notice is "open", as a modal box would let events run.
    std::function<void(const Notice&)> duringNotice;

    std::vector<Notice> notices;
    std::vector<TransferOutcome> outcomes;
    std::vector<std::string> log;  // every call, in order, for checks of ordering
    std::map<TransferDirection, std::pair<int, int>> progress;
    std::vector<int> writeProgressHistory;  // every position the write dialog showed
    bool readPressed = false, writePressed = false;
    bool mainEnabled = true;
    TransferDirection shownDialog = TransferDirection::None;
    int enablingRulesRuns = 0;
    int planDecodedRuns = 0;

    bool Ended() const { return !outcomes.empty(); }
    std::vector<NoticeId> NoticeIds() const;

    // What the transfer asks.
    Language CurrentLanguage() const override { return language; }
    std::string PortName() const override { return portName; }
    TransferPasswords Passwords(TransferDirection dialog) const override;
    NoticeButton Ask(const Notice& prompt) override;

    // What the transfer tells.
    void ShowProgress(TransferDirection dialog, int position, int maximum) override;
    void ShowRunning(TransferDirection running) override;
    void EnableMainWindow(bool enabled) override;
    void ApplyEnablingRules() override;
    void ReturnToDialog(TransferDirection dialog) override;
    void BringTransferDialogToFront(TransferDirection dialog) override;
    void ShowMessage(const Notice& notice) override;
    void PlanDecoded() override;
    void TransferEnded(TransferOutcome outcome) override;

  private:
    void Record(const Notice& notice);
};

// A clock that moves only when told to.
class FakeScheduler : public Scheduler {
  public:
    TimerId ScheduleAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
    void Cancel(TimerId id) override;
    // Moves the clock forward, running every task that falls due, in time order.
    void Advance(std::chrono::milliseconds by);
    std::chrono::milliseconds Now() const { return now_; }
    std::size_t Pending() const { return tasks_.size(); }

  private:
    struct Task {
        std::chrono::milliseconds due;
        std::function<void()> run;
    };
    std::chrono::milliseconds now_{0};
    std::map<TimerId, Task> tasks_;
    TimerId next_ = 1;
};

// A port that records what is sent, with the time on a FakeScheduler's clock.
class FakePort : public CommPort {
  public:
    explicit FakePort(const FakeScheduler* clock = nullptr) : clock_(clock) {}
    struct Sent {
        std::chrono::milliseconds at;
        Bytes bytes;
    };
    std::vector<Sent> sent;
    int opens = 0;
    int failOpensFrom = 0;  // the n-th open (1-based) and later ones fail; 0: never
    std::string name;

    void SetCommName(const std::string& n) override { name = n; }
    std::string CommName() const override { return name; }
    void OpenPort() override;
    void ClosePort() override { open_ = false; }
    bool WriteData(const std::uint8_t* data, std::size_t count) override;
    bool IsOpen() const override { return open_; }

  private:
    const FakeScheduler* clock_;
    bool open_ = false;
};

std::string Hex(const Bytes& bytes);

// A clone transfer among the stand-ins: a virtual clock, a port that records on that clock, a
// scripted host and the start-up plan.
struct VirtualRig {
    FakeScheduler clock;
    FakePort port{&clock};
    ScriptedHost host;
    ChannelPlan plan = StartupPlan();
    CloneTransfer transfer{port, clock, host, plan};

    // Hands `chunk` to the transfer as the port's reader would.
    void Feed(const Bytes& chunk) { transfer.HandleChunk(chunk.data(), chunk.size()); }
};

}  // namespace fw::test
