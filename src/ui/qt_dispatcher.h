#pragma once
// The serial port's threads hand their notifications to the Qt event loop: each task runs on
// the main thread as a queued call on a context object. Tasks still queued when the dispatcher
// is destroyed are dropped, never run against a window that is gone.

#include <QObject>

#include "link/dispatcher.h"

namespace fw {

class QtDispatcher : public Dispatcher {
  public:
    QtDispatcher();
    ~QtDispatcher() override;
    QtDispatcher(const QtDispatcher&) = delete;
    QtDispatcher& operator=(const QtDispatcher&) = delete;

    void Post(std::function<void()> task) override;

  private:
    // Lives on the thread that created the dispatcher (the main thread).
    QObject context_;
};

}  // namespace fw
