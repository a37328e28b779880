#pragma once
// A CommPort that reports every buffer it sends before passing it on: the command-line tool's
// --trace and the link tests' record of the line.

#include <functional>

#include "link/comm_port.h"

namespace fw {

class TracingPort : public CommPort {
  public:
    using Observer = std::function<void(const std::uint8_t* data, std::size_t count)>;

    TracingPort(CommPort& inner, Observer onSend) : inner_(inner), onSend_(std::move(onSend)) {}

    void SetCommName(const std::string& name) override { inner_.SetCommName(name); }
    std::string CommName() const override { return inner_.CommName(); }
    void OpenPort() override { inner_.OpenPort(); }
    void ClosePort() override { inner_.ClosePort(); }
    bool WriteData(const std::uint8_t* data, std::size_t count) override {
        const bool queued = inner_.WriteData(data, count);
        if (queued && onSend_) {
            onSend_(data, count);
        }
        return queued;
    }
    bool IsOpen() const override { return inner_.IsOpen(); }

  private:
    CommPort& inner_;
    Observer onSend_;
};

}  // namespace fw
