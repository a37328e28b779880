#pragma once
// The part of an open TComm that is the same on every system: the reader and writer threads,
// the writer's queue, and the notifications handed to the main thread. A platform derives from
// SerialChannel and supplies the device itself: its read loop, its blocking write, how the
// threads are woken for a close, and what is flushed once each thread has ended.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "link/dispatcher.h"

namespace fw {

class TComm;

class SerialChannel {
  public:
    SerialChannel(const SerialChannel&) = delete;
    SerialChannel& operator=(const SerialChannel&) = delete;
    // A derived channel calls Stop() first thing in its destructor, while its device is still
    // there for the threads.
    virtual ~SerialChannel() = default;

    // Starts the reader, then the writer. Throws ECommsError when either cannot be created;
    // a writer that fails stops the reader again.
    void Start();
    // Queues a copy of the bytes for the writer; false once the port is closing or a write failed.
    bool Queue(const std::uint8_t* data, std::size_t count);

  protected:
    using Buffer = std::vector<std::uint8_t>;
    // How the writing of one queued buffer ended.
    enum class WriteEnd { Written, Closing, Failed };
    using WriteAll = std::function<WriteEnd(const Buffer&)>;

    SerialChannel(Dispatcher& dispatcher, std::shared_ptr<TComm*> owner);

    // Wakes both threads, joins the reader, then the writer. Safe to call more than once.
    void Stop();
    // Writes the queued buffers in order until the port closes or a write fails; a failed write
    // empties the queue, refuses further data and requests a hang-up.
    void WriteLoop(const WriteAll& writeAll);

    void PostData(Buffer data);
    void PostHangup();

  private:
    virtual void ReadLoop() = 0;
    // Runs on the writer thread; calls WriteLoop with the platform's blocking write.
    virtual void WriterThread() = 0;
    // Wakes both threads for a close, however often they wait afterwards.
    virtual void Wake() = 0;
    virtual void ReaderJoined() {}
    virtual void WriterJoined() {}

    Dispatcher& dispatcher_;
    const std::shared_ptr<TComm*> owner_;

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Buffer> queue_;
    bool stopping_ = false;
    bool writerFailed_ = false;

    std::thread reader_;
    std::thread writer_;
};

}  // namespace fw
