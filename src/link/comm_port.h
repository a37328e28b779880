#pragma once
// What the clone transfer needs of a serial port. TComm implements it; the command-line tool
// wraps it to trace the traffic, and tests may stand in for it.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace fw {

// Raised by OpenPort. what() is one of the port's fixed messages ("Error opening serial port",
// ...); detail() says why, for logs and the command-line tool.
class ECommsError : public std::runtime_error {
  public:
    explicit ECommsError(const std::string& message, std::string detail = {})
        : std::runtime_error(message), detail_(std::move(detail)) {}
    const std::string& detail() const { return detail_; }

  private:
    std::string detail_;
};

class CommPort {
  public:
    virtual ~CommPort() = default;
    virtual void SetCommName(const std::string& name) = 0;
    virtual std::string CommName() const = 0;
    // Throws ECommsError.
    virtual void OpenPort() = 0;
    // Does nothing when closed.
    virtual void ClosePort() = 0;
    // Queues a copy; false (and nothing queued) when closed or `count` is 0.
    virtual bool WriteData(const std::uint8_t* data, std::size_t count) = 0;
    virtual bool IsOpen() const = 0;
};

}  // namespace fw
