// TComm and its channel where they do not depend on the system: the threads, the write queue,
// the notifications, and the calls that only pass on to the open channel.
#include <system_error>
#include <utility>

#include "link/serial_channel.h"
#include "link/serial_port.h"

namespace fw {
namespace {

constexpr const char* kNoReadThread = "Unable to create read thread";
constexpr const char* kNoWriteThread = "Unable to create write thread";

}  // namespace

SerialChannel::SerialChannel(Dispatcher& dispatcher, std::shared_ptr<TComm*> owner)
    : dispatcher_(dispatcher), owner_(std::move(owner)) {}

// The reader starts first. If the writer thread cannot be created, Stop wakes and joins the
// reader, and the unjoinable writer is skipped, before the error is thrown.
void SerialChannel::Start() {
    try {
        reader_ = std::thread([this] { ReadLoop(); });
    } catch (const std::system_error&) {
        throw ECommsError(kNoReadThread);
    }
    try {
        writer_ = std::thread([this] { WriterThread(); });
    } catch (const std::system_error&) {
        Stop();
        throw ECommsError(kNoWriteThread);
    }
}

bool SerialChannel::Queue(const std::uint8_t* data, std::size_t count) {
    {
        std::lock_guard lock(mutex_);
        // After Stop or a failed write, every call refuses, so WriteData returns false.
        if (stopping_ || writerFailed_) {
            return false;
        }
        // The bytes are copied, so the caller may reuse its buffer at once.
        queue_.emplace_back(data, data + count);
    }
    queued_.notify_one();
    return true;
}

void SerialChannel::Stop() {
    // Wake comes first so that threads blocked on the device return; stopping_ together with
    // notify_all releases a writer waiting for data. On a repeated call both joins are skipped,
    // but the Joined hooks run again.
    Wake();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    if (reader_.joinable()) {
        reader_.join();
    }
    ReaderJoined();
    if (writer_.joinable()) {
        writer_.join();
    }
    WriterJoined();
}

void SerialChannel::WriteLoop(const WriteAll& writeAll) {
    for (;;) {
        Buffer buffer;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Buffers still queued at close are dropped unsent.
            if (stopping_) {
                return;
            }
            buffer = std::move(queue_.front());
            queue_.pop_front();
        }
        const WriteEnd end = writeAll(buffer);
        if (end == WriteEnd::Written) {
            continue;
        }
        // Closing ends the loop quietly; Failed also makes Queue refuse and asks for a hang-up.
        if (end == WriteEnd::Failed) {
            {
                std::lock_guard lock(mutex_);
                writerFailed_ = true;
                queue_.clear();
            }
            PostHangup();
        }
        return;
    }
}

void SerialChannel::PostData(Buffer data) {
    dispatcher_.Post([owner = owner_, data = std::move(data)] {
        // Null once the TComm is destroyed, so a late notification does nothing.
        TComm* comm = *owner;
        if (comm != nullptr && comm->OnReceiveData) {
            // The copy keeps the running handler alive if it reassigns OnReceiveData.
            auto handler = comm->OnReceiveData;  // the handler may reassign the event
            handler(data.data(), data.size());
        }
    });
}

void SerialChannel::PostHangup() {
    dispatcher_.Post([owner = owner_] {
        TComm* comm = *owner;
        if (comm != nullptr && comm->OnRequestHangup) {
            auto handler = comm->OnRequestHangup;
            handler();
        }
    });
}

TComm::TComm(Dispatcher& dispatcher)
    : dispatcher_(dispatcher), self_(std::make_shared<TComm*>(this)) {}

TComm::~TComm() {
    // The channel's threads are joined before self_ is cleared, so no new notification can be
    // posted afterwards.
    ClosePort();
    *self_ = nullptr;
}

bool TComm::IsOpen() const {
    return channel_ != nullptr;
}

void TComm::ClosePort() {
    // Destroying the channel stops and joins its threads; on a closed port this does nothing.
    channel_.reset();
}

bool TComm::WriteData(const std::uint8_t* data, std::size_t count) {
    // A closed port, zero bytes or null data are refused without touching the queue.
    if (!channel_ || count == 0 || data == nullptr) {
        return false;
    }
    return channel_->Queue(data, count);
}

}  // namespace fw
