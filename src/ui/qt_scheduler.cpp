/*
 * Runs each scheduled task once, from a single-shot precise QTimer parented to owner_. Each timer
 * is kept in timers_ under an id that counts up from 1. Both firing and Cancel remove the entry,
 * so PendingCount covers only timers that have neither fired nor been cancelled.
 */
#include "ui/qt_scheduler.h"

#include <QTimer>

namespace fw {

QtScheduler::QtScheduler() = default;

QtScheduler::~QtScheduler() {
    for (auto& [id, timer] : timers_)
        timer->stop();
}

Scheduler::TimerId QtScheduler::ScheduleAfter(std::chrono::milliseconds delay,
                                              std::function<void()> task) {
    const TimerId id = nextId_++;
    auto* timer = new QTimer(&owner_);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id, timer, task = std::move(task)] {
        // Forget the timer before the task runs: the task may schedule or cancel others.
        timers_.erase(id);
        // deleteLater, because the timer is still emitting timeout while this slot runs.
        timer->deleteLater();
        task();
    });
    timers_[id] = timer;
    timer->start(delay);
    return id;
}

void QtScheduler::Cancel(TimerId id) {
    const auto it = timers_.find(id);
    if (it == timers_.end())
        return;
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
}

}  // namespace fw
