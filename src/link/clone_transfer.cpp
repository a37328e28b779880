#include "link/clone_transfer.h"

#include <algorithm>
#include <cstring>

namespace fw {

using namespace clone;

namespace {
constexpr int Index(TransferDirection d) {
    return d == TransferDirection::Read ? 0 : 1;
}
constexpr int ProgressMax(TransferDirection d) {
    return d == TransferDirection::Read ? kReadProgressMax : kWriteProgressMax;
}
}  // namespace

CloneTransfer::CloneTransfer(CommPort& port, Scheduler& scheduler, TransferHost& host,
                             ChannelPlan& plan)
    : port_(port), scheduler_(scheduler), host_(host), plan_(plan) {}

CloneTransfer::~CloneTransfer() {
    scheduler_.Cancel(supervision_);
    scheduler_.Cancel(wait_);
}

void CloneTransfer::ResetCounters() {
    step_ = TransferStep::WaitHandshakeAck;
    readHigh_ = readLow_ = writeHigh_ = writeLow_ = 0;
    imagePosition_ = 0;
    partialCount_ = 0;
    partial_.fill(0);
    shortFramePending_ = false;
}

void CloneTransfer::Send(const std::uint8_t* data, std::size_t count) {
    port_.WriteData(data, count);  // a closed port drops it; supervision notices the silence
}

void CloneTransfer::After(std::chrono::milliseconds delay, void (CloneTransfer::*then)()) {
    scheduler_.Cancel(wait_);
    wait_ = scheduler_.ScheduleAfter(delay, [this, then] {
        wait_ = Scheduler::kNoTimer;
        (this->*then)();
        std::vector<std::vector<std::uint8_t>> chunks;
        chunks.swap(deferred_);
        for (const auto& chunk : chunks)
            HandleChunk(chunk.data(), chunk.size());
    });
}

void CloneTransfer::StepProgress(TransferDirection dialog) {
    int& p = progress_[Index(dialog)];
    p = std::min(p + 1, ProgressMax(dialog));  // a write steps 51 times against 50
    host_.SetProgress(dialog, p, ProgressMax(dialog));
}

void CloneTransfer::ResetProgress(TransferDirection dialog) {
    progress_[Index(dialog)] = 0;
    host_.SetProgress(dialog, 0, ProgressMax(dialog));
}

void CloneTransfer::StartRead() {
    direction_ = TransferDirection::Read;
    ResetCounters();
    deferred_.clear();  // left over from a transfer that has ended
    host_.SetButtonPressed(TransferDirection::Read, true);
    host_.SetButtonPressed(TransferDirection::Write, false);
    After(kStartWait, &CloneTransfer::SendFirstHandshake);
}

void CloneTransfer::StartWrite() {
    direction_ = TransferDirection::Write;
    ResetCounters();
    deferred_.clear();  // left over from a transfer that has ended
    if (!ReopenPort()) {
        // Nothing has started yet: the main window is still enabled and no countdown runs.
        EndTransfer(TransferOutcome::PortFailed);
        return;
    }
    host_.SetButtonPressed(TransferDirection::Write, true);
    host_.SetButtonPressed(TransferDirection::Read, false);
    After(kStartWait, &CloneTransfer::SendFirstHandshake);
}

bool CloneTransfer::ReopenPort() {
    port_.SetCommName(host_.PortName());
    port_.ClosePort();
    try {
        port_.OpenPort();
    } catch (const ECommsError& e) {
        host_.ShowNotice(MakeNotice(NoticeId::PortError, host_.CurrentLanguage(), e.what()));
        return false;
    }
    return true;
}

void CloneTransfer::SendFirstHandshake() {
    Send(kHandshake);
    ResetProgress(direction_);
    handshakeUnanswered_ = true;
    Arm();
    host_.EnableMainWindow(false);
}

void CloneTransfer::HandleChunk(const std::uint8_t* data, std::size_t count) {
    // Chunks posted just before the port was closed belong to a transfer that has ended.
    if (count == 0 || !port_.IsOpen()) {
        return;
    }
    // Nothing can answer a handshake that has not gone out yet.
    if (wait_ != Scheduler::kNoTimer) {
        deferred_.emplace_back(data, data + count);
        return;
    }
    if (direction_ == TransferDirection::Read) {
        HandleReadChunk(data, count);
    } else if (direction_ == TransferDirection::Write) {
        HandleWriteChunk(data, count);
    }
}

void CloneTransfer::StoreBlock(const std::uint8_t* reply) {
    std::memcpy(memory_.data() + imagePosition_, reply + 4, kBlockSize);
    imagePosition_ += kBlockSize;
}

void CloneTransfer::HandleReadChunk(const std::uint8_t* data, std::size_t count) {
    const std::uint8_t first = data[0];
    const bool single = count == 1;
    // Blocks past the sixteenth would land outside the memory image: leave them unanswered.
    const bool roomForBlock = imagePosition_ + kBlockSize <= memory_.size();

    if (first == kFinished && step_ == TransferStep::WaitFinish) {
        CompleteRead();
        return;
    }
    if (count < kBlockReplySize) {
        if (single && first == kAck && step_ == TransferStep::WaitHandshakeAck) {
            handshakeUnanswered_ = false;
            Disarm();
            Send(BuildPasswordMessage(host_.ReadPassword(), {}, false));
            step_ = TransferStep::WaitPasswordReply;
            Arm();
            return;
        }
        if (single && first == kPasswordAccepted && step_ == TransferStep::WaitPasswordReply) {
            Disarm();
            SendByte(kAck);
            step_ = TransferStep::WaitReadyAck;
            Arm();
            return;
        }
        if (single && first == kAck && step_ == TransferStep::WaitReadyAck) {
            partialCount_ = 0;
            step_ = TransferStep::ReadingBlocks;  // the same ACK asks for the first block
        }
        if (step_ == TransferStep::ReadingBlocks) {
            if (single && first == kAck && readHigh_ < kReadEndHigh) {
                Disarm();
                partialCount_ = 0;
                partial_.fill(0);
                const std::array<std::uint8_t, 4> request{
                    kReadRequest, static_cast<std::uint8_t>(readHigh_),
                    static_cast<std::uint8_t>(readLow_), static_cast<std::uint8_t>(kBlockSize)};
                Send(request);
                if (readLow_ == 0xC0) {
                    readLow_ = 0x00;
                    ++readHigh_;
                } else {
                    readLow_ += 0x40;
                }
                host_.ProcessPendingEvents();
                StepProgress(TransferDirection::Read);
                Arm();
                return;
            }
            if (single && first == kAck && readHigh_ == kReadEndHigh) {
                step_ = TransferStep::WaitFinish;
                Disarm();
                SendByte(kEnd);
                Arm();
            }
            if (count >= 2 && partialCount_ < kBlockReplySize) {
                // Pieces of a split reply are collected unseen; only their sum counts.
                const std::size_t room = kBlockReplySize - partialCount_;
                std::memcpy(partial_.data() + partialCount_, data, std::min(room, count));
                partialCount_ += count;
            }
            if (partialCount_ == kBlockReplySize && roomForBlock) {
                StoreBlock(partial_.data());
                partialCount_ = 0;
                partial_.fill(0);
                SendByte(kAck);
                Arm();  // the countdown of the last request keeps running
                return;
            }
        }
    }
    if (count == kBlockReplySize && first == kBlockReplyStart &&
        step_ == TransferStep::ReadingBlocks && roomForBlock) {
        Disarm();
        StoreBlock(data);
        SendByte(kAck);
        Arm();
        return;
    }
    if (count > kBlockReplySize) {
        Arm();
    }
}

void CloneTransfer::HandleWriteChunk(const std::uint8_t* data, std::size_t /*count*/) {
    // A write looks at the first byte only.
    const std::uint8_t first = data[0];
    if (first == kAck && step_ == TransferStep::WaitHandshakeAck) {
        handshakeUnanswered_ = false;
        Disarm();
        StepProgress(TransferDirection::Write);
        step_ = TransferStep::WaitPasswordReply;
        Send(BuildPasswordMessage(host_.WritePassword(), host_.NewPassword(),
                                  host_.ChangePasswordFlag()));
        imagePosition_ = 0;
        Arm();
        return;
    }
    if (first == kPasswordAccepted && step_ == TransferStep::WaitPasswordReply) {
        Disarm();
        StepProgress(TransferDirection::Write);
        step_ = TransferStep::WritingBlocks;
        SendByte(kAck);
        EncodeResult encoded;
        if (sendAsIs_) {
            writeImage_ = *sendAsIs_;
        } else {
            encoded = EncodeImage(plan_, host_.CurrentLanguage(), memory_, writeImage_);
        }
        if (!encoded.ok) {
            // Never send a half-encoded image: stop before the first frame and say why.
            port_.ClosePort();
            host_.ShowNotice(
                MakeNotice(NoticeId::EncodeFailed, host_.CurrentLanguage(), encoded.message));
            GiveUp(TransferOutcome::EncodeFailed);
            return;
        }
        Arm();
        return;
    }
    if (first == kAck && step_ == TransferStep::WritingBlocks &&
        host_.ButtonPressed(TransferDirection::Write)) {
        Disarm();
        SendNextFrame();
        return;
    }
    if (first == kFinished && step_ == TransferStep::WaitFinish &&
        host_.ButtonPressed(TransferDirection::Write)) {
        CompleteWrite();
    }
}

void CloneTransfer::SendNextFrame() {
    if (writeHigh_ == kSkipFromHigh && writeLow_ == kSkipFromLow) {
        writeLow_ = kSkipToLow;
    }
    if (writeHigh_ == kShortFrameHigh && writeLow_ == kShortFrameLow) {
        shortFramePending_ = true;
    }
    if (writeHigh_ == kWriteEndHigh && writeLow_ == kWriteEndLow) {
        // 'E' and then the header and data of the frame sent last (0x330).
        std::array<std::uint8_t, kWriteEndSize> end{};
        end[0] = kEnd;
        std::copy(lastFrame_.begin() + 1, lastFrame_.end(), end.begin() + 1);
        Send(end);
        step_ = TransferStep::WaitFinish;
        Arm();  // a radio that never answers 'F' ends in the prompt, not in a dead window
        return;
    }
    const std::size_t length = shortFramePending_ ? kShortFrameDataSize : kFrameDataSize;
    const std::size_t address = (static_cast<std::size_t>(writeHigh_) << 8) | writeLow_;
    std::array<std::uint8_t, kFrameSize> frame{};
    frame[0] = kDataFrame;
    frame[1] = static_cast<std::uint8_t>(writeHigh_);
    frame[2] = static_cast<std::uint8_t>(writeLow_);
    frame[3] = static_cast<std::uint8_t>(length);
    std::memcpy(frame.data() + 4, writeImage_.data() + address, length);
    Send(frame.data(), 4 + length);
    lastFrame_ = frame;
    ++imagePosition_;
    if (!shortFramePending_) {
        writeLow_ += 0x10;
        if (writeLow_ == 0x100) {
            ++writeHigh_;
            writeLow_ = 0x00;
        }
        host_.ProcessPendingEvents();
    } else {
        writeHigh_ = 0x02;
        writeLow_ = 0x00;
        shortFramePending_ = false;
    }
    StepProgress(TransferDirection::Write);
    Arm();
}

void CloneTransfer::CompleteRead() {
    const Language language = host_.CurrentLanguage();
    step_ = TransferStep::Finished;
    Disarm();
    host_.EnableMainWindow(true);
    host_.ShowNotice(MakeNotice(NoticeId::ReadSucceeded, language));
    host_.ApplyEnablingRules();
    port_.ClosePort();
    ResetProgress(TransferDirection::Read);
    host_.SetButtonPressed(TransferDirection::Read, false);
    DecodeImage(memory_, host_.CurrentLanguage(), plan_);
    host_.PlanDecoded();
    EndTransfer(TransferOutcome::Succeeded);
}

void CloneTransfer::CompleteWrite() {
    Disarm();
    host_.EnableMainWindow(true);
    host_.ShowNotice(MakeNotice(NoticeId::WriteSucceeded, host_.CurrentLanguage()));
    ResetProgress(TransferDirection::Write);
    port_.ClosePort();
    host_.SetButtonPressed(TransferDirection::Write, false);
    EndTransfer(TransferOutcome::Succeeded);
}

}  // namespace fw
