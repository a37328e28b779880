#pragma once
// A small event loop for programs without a window toolkit: posted tasks (from any thread) and
// one-shot timers, all run on the thread that calls Run*.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

#include "link/dispatcher.h"
#include "link/scheduler.h"

namespace fw {

class EventLoop : public Dispatcher, public Scheduler {
  public:
    using Clock = std::chrono::steady_clock;

    void Post(std::function<void()> task) override;
    TimerId ScheduleAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
    void Cancel(TimerId id) override;

    // Runs tasks and due timers until `done()` holds (checked before waiting and after every
    // task) or `deadline` passes. Returns done().
    bool RunUntil(const std::function<bool()>& done, Clock::time_point deadline);
    // Runs everything that becomes due within `duration`.
    void RunFor(Clock::duration duration);

  private:
    // Runs one posted task or one due timer; false when nothing was ready before `deadline`.
    bool RunOne(Clock::time_point deadline);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<Clock::time_point, std::function<void()>>> posted_;
    // Keyed by (due time, id) so that timers due at the same time run in the order scheduled.
    std::map<std::pair<Clock::time_point, TimerId>, std::function<void()>> timers_;
    std::map<TimerId, Clock::time_point> dueOf_;
    TimerId nextId_ = 1;
};

}  // namespace fw
