#pragma once
// How the serial port's threads hand work to the main thread. The window program posts into the
// Qt event loop; the command-line tool and the tests run an EventLoop.

#include <functional>

namespace fw {

class Dispatcher {
  public:
    virtual ~Dispatcher() = default;
    // Thread-safe. Tasks run on the main thread, one at a time, in the order posted.
    virtual void Post(std::function<void()> task) = 0;
};

}  // namespace fw
