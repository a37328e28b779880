#pragma once
// TComm: the serial port through which all traffic with the radio passes. POSIX termios, raw
// mode, 9600 baud 8N2 by default, no flow control, DTR and RTS raised where the device allows.
// The port is held exclusively (flock and TIOCEXCL). A reader thread groups received bytes by
// the read interval silence (at most 4096 to a chunk) and a writer thread sends queued buffers
// whole and in order. Both hand their notifications to the main thread through the injected
// Dispatcher; OnReceiveData and OnRequestHangup then run there, in arrival order.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "link/comm_port.h"
#include "link/dispatcher.h"

namespace fw {

enum class StopBitsSetting { One, Two };

class SerialChannel;  // the open device and its two threads

class TComm : public CommPort {
  public:
    using ReceiveDataEvent = std::function<void(const std::uint8_t* buffer, std::size_t length)>;
    using NotifyEvent = std::function<void()>;

    static constexpr std::size_t kChunkLimit = 4096;

    explicit TComm(Dispatcher& dispatcher);
    ~TComm() override;
    TComm(const TComm&) = delete;
    TComm& operator=(const TComm&) = delete;

    // Device name: "COMn" stands for /dev/ttyS(n-1) (on Windows for the port COMn itself);
    // anything else is a device path. Takes effect at the next open.
    void SetCommName(const std::string& name) override { commName_ = name; }
    std::string CommName() const override { return commName_; }
    // Line settings take effect at the next open.
    int BaudRate = 9600;
    StopBitsSetting StopBits = StopBitsSetting::Two;
    bool DtrEnable = true;
    bool RtsEnable = true;
    // The silence after a byte that ends a chunk, in ms.
    int ReadIntervalTimeout = 20;

    // Main-thread events. Notifications posted before a close are still delivered after it;
    // none reaches a TComm that has been destroyed.
    ReceiveDataEvent OnReceiveData;
    NotifyEvent OnRequestHangup;

    void OpenPort() override;
    void ClosePort() override;
    bool WriteData(const std::uint8_t* data, std::size_t count) override;
    bool IsOpen() const override;

    // The device path that CommName stands for.
    static std::string DevicePath(const std::string& commName);

  private:
    Dispatcher& dispatcher_;
    std::string commName_ = "COM2";
    std::unique_ptr<SerialChannel> channel_;
    // Lets posted notifications find out, on the main thread, whether this TComm still exists.
    std::shared_ptr<TComm*> self_;
};

}  // namespace fw
