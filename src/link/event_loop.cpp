/*
 * Runs posted tasks and one-shot timers on whichever thread calls RunUntil or RunFor. Post and
 * ScheduleAfter may be called from any thread; they store work under one mutex and wake the
 * waiting runner through the condition variable. Timers are kept twice: ordered by (due time, id)
 * for running, and by id alone so that Cancel can find them. RunOne picks whichever ready item
 * came first and runs it with the lock released. RunUntil and RunFor just call RunOne repeatedly
 * until their condition or deadline ends the loop.
 */
#include "link/event_loop.h"

namespace fw {

void EventLoop::Post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        // The arrival time lets RunOne weigh this task against timers that fell due earlier.
        posted_.emplace_back(Clock::now(), std::move(task));
    }
    wake_.notify_one();
}

Scheduler::TimerId EventLoop::ScheduleAfter(std::chrono::milliseconds delay,
                                            std::function<void()> task) {
    std::lock_guard lock(mutex_);
    // Ids start at 1, so kNoTimer (0) is never handed out.
    const TimerId id = nextId_++;
    const auto due = Clock::now() + delay;
    timers_.emplace(std::make_pair(due, id), std::move(task));
    // Lets Cancel rebuild the timers_ key from the id alone.
    dueOf_.emplace(id, due);
    wake_.notify_one();
    return id;
}

void EventLoop::Cancel(TimerId id) {
    std::lock_guard lock(mutex_);
    auto it = dueOf_.find(id);
    // Unknown ids return here; a timer that already ran was erased from dueOf_ when it was taken.
    if (it == dueOf_.end()) {
        return;
    }
    timers_.erase(std::make_pair(it->second, id));
    dueOf_.erase(it);
}

bool EventLoop::RunOne(Clock::time_point deadline) {
    std::function<void()> task;
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            const auto now = Clock::now();
            // Whatever happened first runs first: a reply that arrived before the countdown ran
            // out is handled before the expiry, as it would be with a window toolkit's queue.
            const bool timerDue = !timers_.empty() && timers_.begin()->first.first <= now;
            const bool postedFirst =
                !posted_.empty() &&
                (!timerDue || posted_.front().first <= timers_.begin()->first.first);
            if (postedFirst) {
                task = std::move(posted_.front().second);
                posted_.pop_front();
                break;
            }
            if (timerDue) {
                auto it = timers_.begin();
                task = std::move(it->second);
                dueOf_.erase(it->first.second);
                timers_.erase(it);
                break;
            }
            // Nothing is ready and the time is up.
            if (now >= deadline) {
                return false;
            }
            // Sleeps until the deadline or the earliest timer, whichever comes first; Post and
            // ScheduleAfter notify to cut the wait short, and a spurious wakeup just loops.
            auto until = deadline;
            if (!timers_.empty() && timers_.begin()->first.first < until) {
                until = timers_.begin()->first.first;
            }
            wake_.wait_until(lock, until);
        }
    }
    // Runs outside the lock, so the task may Post, schedule or cancel without deadlocking.
    task();
    return true;
}

bool EventLoop::RunUntil(const std::function<bool()>& done, Clock::time_point deadline) {
    while (!done()) {
        if (!RunOne(deadline)) {
            // The deadline passed with nothing ready; the condition is checked one last time.
            return done();
        }
    }
    return true;
}

void EventLoop::RunFor(Clock::duration duration) {
    const auto deadline = Clock::now() + duration;
    // Stops at the first call that finds nothing ready before the deadline.
    while (RunOne(deadline)) {
    }
}

}  // namespace fw
