#pragma once
// One-shot timers on the main thread: the transfer's supervision countdown and its waits are
// continuations scheduled here, never sleeps. Tests use a virtual clock.

#include <chrono>
#include <cstdint>
#include <functional>

namespace fw {

class Scheduler {
  public:
    using TimerId = std::uint64_t;
    static constexpr TimerId kNoTimer = 0;

    virtual ~Scheduler() = default;
    // Runs `task` once on the main thread after `delay`. Never returns kNoTimer.
    virtual TimerId ScheduleAfter(std::chrono::milliseconds delay, std::function<void()> task) = 0;
    // Cancelling a timer that already ran or was cancelled does nothing.
    virtual void Cancel(TimerId id) = 0;
};

}  // namespace fw
