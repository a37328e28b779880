#pragma once
// The transfer's timers on the Qt event loop: each scheduled task is a one-shot QTimer on the
// main thread. Destroying the scheduler stops every timer still pending.

#include <QObject>
#include <map>

#include "link/scheduler.h"

class QTimer;

namespace fw {

class QtScheduler : public Scheduler {
  public:
    QtScheduler();
    ~QtScheduler() override;
    QtScheduler(const QtScheduler&) = delete;
    QtScheduler& operator=(const QtScheduler&) = delete;

    TimerId ScheduleAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
    void Cancel(TimerId id) override;

    std::size_t PendingCount() const { return timers_.size(); }

  private:
    QObject owner_;  // parent of the timers
    std::map<TimerId, QTimer*> timers_;
    TimerId nextId_ = 1;
};

}  // namespace fw
