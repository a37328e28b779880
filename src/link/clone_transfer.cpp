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

CloneTransfer::CloneTransfer(CommPort& port, Scheduler& scheduler, TransferView& view,
                             TransferQuestions& questions, ChannelPlan& plan)
    : port_(port), scheduler_(scheduler), view_(view), questions_(questions), plan_(plan) {}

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
    lineFault_ = false;  // every start and restart opens the port anew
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
    view_.ShowProgress(dialog, p, ProgressMax(dialog));
}

void CloneTransfer::ResetProgress(TransferDirection dialog) {
    progress_[Index(dialog)] = 0;
    view_.ShowProgress(dialog, 0, ProgressMax(dialog));
}

void CloneTransfer::SetRunning(TransferDirection running) {
    running_ = running;
    view_.ShowRunning(running);
}

void CloneTransfer::StopRunning(TransferDirection direction) {
    if (running_ == direction)
        SetRunning(TransferDirection::None);
}

void CloneTransfer::StartRead() {
    direction_ = TransferDirection::Read;
    ResetCounters();
    deferred_.clear();  // left over from a transfer that has ended
    SetRunning(TransferDirection::Read);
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
    SetRunning(TransferDirection::Write);
    After(kStartWait, &CloneTransfer::SendFirstHandshake);
}

bool CloneTransfer::ReopenPort() {
    port_.SetCommName(questions_.PortName());
    port_.ClosePort();
    try {
        port_.OpenPort();
    } catch (const ECommsError& e) {
        view_.ShowMessage(MakeNotice(NoticeId::PortError, questions_.CurrentLanguage(), e.what()));
        return false;
    }
    return true;
}

void CloneTransfer::SendFirstHandshake() {
    Send(kHandshake);
    ResetProgress(direction_);
    handshakeUnanswered_ = true;
    Arm();
    view_.EnableMainWindow(false);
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

void CloneTransfer::HandleLineFault() {
    // Notices of a port closed since are about a line this transfer no longer uses.
    if (port_.IsOpen())
        lineFault_ = true;
}

void CloneTransfer::StoreBlock(const std::uint8_t* reply) {
    std::memcpy(memory_.data() + imagePosition_, reply + 4, kBlockSize);
    imagePosition_ += kBlockSize;
}

// The read looks at a chunk's length before its bytes: control replies count only as chunks of
// exactly one byte, a block reply only as 68 bytes in one chunk or in pieces of 2 to 67 bytes.
void CloneTransfer::HandleReadChunk(const std::uint8_t* data, std::size_t count) {
    const bool single = count == 1;
    switch (step_) {
        case TransferStep::WaitHandshakeAck:
            // The radio took the handshake: the password goes out.
            if (single && data[0] == kAck) {
                handshakeUnanswered_ = false;
                Disarm();
                SendPasswordMessage();
                Arm();
                return;
            }
            break;
        case TransferStep::WaitPasswordReply:
            // 'P': the password is right. A wrong one gets no reply; the countdown decides.
            if (single && data[0] == kPasswordAccepted) {
                Disarm();
                SendByte(kAck);
                step_ = TransferStep::WaitReadyAck;
                Arm();
                return;
            }
            break;
        case TransferStep::WaitReadyAck:
            // The radio's ACK to our ACK also asks for the first block.
            if (single && data[0] == kAck) {
                step_ = TransferStep::ReadingBlocks;
                RequestNextBlock();
                return;
            }
            break;
        case TransferStep::ReadingBlocks:
            HandleBlockChunk(data, count);
            return;
        case TransferStep::WaitFinish:
            // 'F' at the start of a chunk of any length completes the read.
            if (data[0] == kFinished) {
                CompleteRead();
                return;
            }
            break;
        case TransferStep::WritingBlocks:
        case TransferStep::Finished:
            break;
    }
    // Longer than any reply: only arms the countdown (no effect while it runs).
    if (count > kBlockReplySize)
        Arm();
}

void CloneTransfer::HandleBlockChunk(const std::uint8_t* data, std::size_t count) {
    // Blocks past the sixteenth would land outside the memory image: leave them unanswered.
    const bool roomForBlock = imagePosition_ + kBlockSize <= memory_.size();
    if (count > kBlockReplySize) {
        Arm();  // longer than any reply: ignored, the countdown of the last request runs on
        return;
    }
    if (count == kBlockReplySize) {
        // A whole block reply in one chunk; its header's address is not looked at, the data go
        // to the next 64 bytes of the image. A fresh countdown starts.
        if (data[0] == kBlockReplyStart && roomForBlock) {
            Disarm();
            StoreBlock(data);
            SendByte(kAck);
            Arm();
        }
        return;
    }
    if (count == 1) {
        if (data[0] != kAck)
            return;  // a stray byte, never counted as a piece of a block reply
        if (readHigh_ < kReadEndHigh) {
            RequestNextBlock();  // the radio is ready for the next block
        } else {
            // Sixteen blocks are in: the read end goes out and 'F' is awaited.
            step_ = TransferStep::WaitFinish;
            Disarm();
            SendByte(kEnd);
            Arm();
        }
        return;
    }
    // A piece of a split reply (2 to 67 bytes), collected unseen: only the pieces' sum counts.
    // Once past 68 nothing more is collected until the next request empties the buffer.
    if (partialCount_ < kBlockReplySize) {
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
    }
}

void CloneTransfer::SendPasswordMessage() {
    const TransferPasswords fields = questions_.Passwords(direction_);
    if (direction_ == TransferDirection::Read)
        Send(BuildPasswordMessage(fields.password, {}, false));
    else
        Send(BuildPasswordMessage(fields.password, fields.newPassword, fields.changePassword));
    step_ = TransferStep::WaitPasswordReply;
}

void CloneTransfer::RequestNextBlock() {
    Disarm();
    partialCount_ = 0;
    partial_.fill(0);
    const std::array<std::uint8_t, 4> request{kReadRequest, static_cast<std::uint8_t>(readHigh_),
                                              static_cast<std::uint8_t>(readLow_),
                                              static_cast<std::uint8_t>(kBlockSize)};
    Send(request);
    if (readLow_ == 0xC0) {
        readLow_ = 0x00;
        ++readHigh_;
    } else {
        readLow_ += 0x40;
    }
    StepProgress(TransferDirection::Read);
    Arm();
}

void CloneTransfer::HandleWriteChunk(const std::uint8_t* data, std::size_t /*count*/) {
    // A write looks at the first byte only.
    const std::uint8_t first = data[0];
    if (first == kAck && step_ == TransferStep::WaitHandshakeAck) {
        handshakeUnanswered_ = false;
        Disarm();
        StepProgress(TransferDirection::Write);
        SendPasswordMessage();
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
            encoded = EncodeImage(plan_, questions_.CurrentLanguage(), memory_, writeImage_);
        }
        if (!encoded.ok) {
            // Never send a half-encoded image: stop before the first frame and say why.
            port_.ClosePort();
            view_.ShowMessage(
                MakeNotice(NoticeId::EncodeFailed, questions_.CurrentLanguage(), encoded.message));
            GiveUp(TransferOutcome::EncodeFailed);
            return;
        }
        Arm();
        return;
    }
    // Frames and the finish count only while the write is the running transfer.
    const bool writing = running_ == TransferDirection::Write;
    if (first == kAck && step_ == TransferStep::WritingBlocks && writing) {
        Disarm();
        SendNextFrame();
        return;
    }
    if (first == kFinished && step_ == TransferStep::WaitFinish && writing) {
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
    } else {
        writeHigh_ = 0x02;
        writeLow_ = 0x00;
        shortFramePending_ = false;
    }
    StepProgress(TransferDirection::Write);
    Arm();
}

void CloneTransfer::CompleteRead() {
    const Language language = questions_.CurrentLanguage();
    step_ = TransferStep::Finished;
    Disarm();
    view_.EnableMainWindow(true);
    view_.ShowMessage(MakeNotice(NoticeId::ReadSucceeded, language));
    view_.ApplyEnablingRules();
    port_.ClosePort();
    ResetProgress(TransferDirection::Read);
    StopRunning(TransferDirection::Read);
    DecodeImage(memory_, questions_.CurrentLanguage(), plan_);
    view_.PlanDecoded();
    EndTransfer(TransferOutcome::Succeeded);
}

void CloneTransfer::CompleteWrite() {
    Disarm();
    view_.EnableMainWindow(true);
    view_.ShowMessage(MakeNotice(NoticeId::WriteSucceeded, questions_.CurrentLanguage()));
    ResetProgress(TransferDirection::Write);
    port_.ClosePort();
    StopRunning(TransferDirection::Write);
    EndTransfer(TransferOutcome::Succeeded);
}

}  // namespace fw
