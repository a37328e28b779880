#pragma once
// The clone transfer: one state machine for reading the radio's memory and writing it back,
// with its 500 ms supervision countdown. It owns its whole state (direction, step, counters, the
// running transfer that the toolbar shows) and no windows, timers or sleeps: it tells the
// windows through a TransferView, asks through TransferQuestions, waits through a Scheduler and
// sends through a CommPort. All of it runs on the main thread; feed it every received chunk
// through HandleChunk.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "image/codec.h"
#include "link/clone_protocol.h"
#include "link/comm_port.h"
#include "link/scheduler.h"
#include "link/transfer_host.h"
#include "model/channel_plan.h"

namespace fw {

enum class TransferStep {
    WaitHandshakeAck,
    WaitPasswordReply,
    WaitReadyAck,   // read only
    ReadingBlocks,  // read only
    WritingBlocks,  // write only
    WaitFinish,
    Finished,  // read only
};

class CloneTransfer {
  public:
    static constexpr std::chrono::milliseconds kSupervision{500};
    static constexpr std::chrono::milliseconds kStartWait{300};
    static constexpr std::chrono::milliseconds kRestartWait{100};

    CloneTransfer(CommPort& port, Scheduler& scheduler, TransferView& view,
                  TransferQuestions& questions, ChannelPlan& plan);
    CloneTransfer(CommPort& port, Scheduler& scheduler, TransferHost& host, ChannelPlan& plan)
        : CloneTransfer(port, scheduler, host, host, plan) {}
    ~CloneTransfer();
    CloneTransfer(const CloneTransfer&) = delete;
    CloneTransfer& operator=(const CloneTransfer&) = delete;

    // Called by the read or write dialog after it has opened the port.
    void StartRead();
    void StartWrite();

    // Every chunk the port received, in order (OnReceiveData).
    void HandleChunk(const std::uint8_t* data, std::size_t count);
    // The port reported that the line was closed or failed (OnRequestHangup). Nothing arrives
    // any more; the countdown still decides, but a silence at the password step is then a
    // link fault, not a rejected password.
    void HandleLineFault();

    TransferDirection Direction() const { return direction_; }
    // The transfer the toolbar shows as running; None between transfers.
    TransferDirection Running() const { return running_; }
    TransferStep Step() const { return step_; }
    bool HandshakeUnanswered() const { return handshakeUnanswered_; }
    bool SupervisionArmed() const { return supervision_ != Scheduler::kNoTimer; }

    // Filled by every read; the carried-over bytes of an encoding come from here.
    MemoryImage& Memory() { return memory_; }
    const MemoryImage& Memory() const { return memory_; }
    const fw::WriteImage& WriteImageBytes() const { return writeImage_; }
    // Makes the writes send these bytes as they stand instead of encoding the plan (a kept image
    // written back, or a plan encoded beforehand).
    void SendAsIs(const fw::WriteImage& image) { sendAsIs_ = image; }

  private:
    void ResetCounters();
    void Send(const std::uint8_t* data, std::size_t count);
    template <std::size_t N>
    void Send(const std::array<std::uint8_t, N>& bytes) {
        Send(bytes.data(), N);
    }
    void SendByte(std::uint8_t byte) { Send(&byte, 1); }
    // Runs `then` after `delay` on the main thread; a new start or restart drops a pending one.
    void After(std::chrono::milliseconds delay, void (CloneTransfer::*then)());
    // Closes the port and opens the one the host names now; on failure shows the port error and
    // returns false, leaving the caller to end the transfer.
    bool ReopenPort();
    void SendFirstHandshake();
    void SendRestartHandshake();
    void StepProgress(TransferDirection dialog);
    void ResetProgress(TransferDirection dialog);
    void SetRunning(TransferDirection running);
    // Ends the running state of `direction` only (a completion releases its own button).
    void StopRunning(TransferDirection direction);

    void HandleReadChunk(const std::uint8_t* data, std::size_t count);
    void HandleBlockChunk(const std::uint8_t* data, std::size_t count);
    void SendPasswordMessage();
    void RequestNextBlock();
    void HandleWriteChunk(const std::uint8_t* data, std::size_t count);
    void StoreBlock(const std::uint8_t* reply);
    void SendNextFrame();
    void CompleteRead();
    void CompleteWrite();

    // Supervision (supervision.cpp).
    void Arm();
    void Disarm();
    void OnExpiry();
    bool Restart();
    void GiveUp(TransferOutcome outcome);
    // Every end of a transfer goes through here, so that a prompt can tell whether the transfer
    // ended while it was open.
    void EndTransfer(TransferOutcome outcome);
    void GiveUpChinese(TransferOutcome outcome);
    void GiveUpEnglish(TransferOutcome outcome);
    TransferDirection SupervisedDirection() const;
    // How a give-up after the connection prompt ends.
    TransferOutcome PromptOutcome() const;

    CommPort& port_;
    Scheduler& scheduler_;
    TransferView& view_;
    TransferQuestions& questions_;
    ChannelPlan& plan_;

    TransferDirection direction_ = TransferDirection::None;
    // The running transfer as the pressed toolbar button shows it. It differs from direction_
    // only between transfers (None) and after a start whose port could not be opened (the
    // earlier state stays). Supervision takes the direction it restarts from here.
    TransferDirection running_ = TransferDirection::None;
    TransferStep step_ = TransferStep::WaitHandshakeAck;
    int readHigh_ = 0;
    int readLow_ = 0;
    int writeHigh_ = 0;
    int writeLow_ = 0;
    std::size_t imagePosition_ = 0;
    std::size_t partialCount_ = 0;
    std::array<std::uint8_t, clone::kBlockReplySize> partial_{};
    bool handshakeUnanswered_ = false;
    bool shortFramePending_ = false;
    bool lineFault_ = false;  // the port reported a closed line or an error since it opened
    std::array<std::uint8_t, clone::kFrameSize> lastFrame_{};
    int progress_[2] = {0, 0};  // read, write

    MemoryImage memory_{};
    fw::WriteImage writeImage_{};
    std::optional<fw::WriteImage> sendAsIs_;

    Scheduler::TimerId supervision_ = Scheduler::kNoTimer;
    Scheduler::TimerId wait_ = Scheduler::kNoTimer;
    // Chunks that arrived while a wait before the handshake was pending. A blocking wait would
    // have let them queue up behind the handshake, so they are handled right after it.
    std::vector<std::vector<std::uint8_t>> deferred_;
    std::uint64_t endCount_ = 0;
    // A prompt or message opened by an expiry is showing; a further expiry opens no other.
    bool promptOpen_ = false;
};

}  // namespace fw
