// TComm on the Windows communications API: the port opened exclusively with overlapped I/O,
// 9600 8N2 without flow control, and reads grouped by the driver's read interval time-out, so
// one completed read is one chunk. A manual-reset event wakes both threads when the port closes.
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <utility>
#include <vector>

#include "link/serial_channel.h"
#include "link/serial_port.h"
#include "store/win32_files.h"

namespace fw {
namespace {

constexpr const char* kAlreadyOpened = "This serial port already opened";
constexpr const char* kErrorOpening = "Error opening serial port";
constexpr const char* kNoEvent = "Unable to create event";

// Why an open failed, in the words the Linux build uses for the same fault.
std::string OpenFailure(DWORD error) {
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)
        return "in use by another program";
    return win32::ErrorText(error);
}

// One overlapped operation on the port, waited for together with the close event. Returns the
// bytes moved, or nullopt when the port is closing or the operation failed (`failed` says which).
class Overlapped {
  public:
    Overlapped() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    bool valid() const { return event_.valid(); }

    template <typename Start>
    bool Run(HANDLE port, HANDLE closing, Start start, DWORD& moved, bool& failed) {
        OVERLAPPED ov{};
        ov.hEvent = event_.get();
        ResetEvent(ov.hEvent);
        moved = 0;
        failed = false;
        if (!start(&ov) && GetLastError() != ERROR_IO_PENDING) {
            failed = true;
            return false;
        }
        const HANDLE waits[] = {ov.hEvent, closing};
        if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0) {
            CancelIoEx(port, &ov);
            GetOverlappedResult(port, &ov, &moved, TRUE);
            return false;
        }
        if (!GetOverlappedResult(port, &ov, &moved, FALSE)) {
            failed = true;
            return false;
        }
        return true;
    }

  private:
    win32::Handle event_;
};

// The open port. Created by OpenPort, destroyed by ClosePort; the threads only touch what this
// object owns.
class Win32Channel final : public SerialChannel {
  public:
    Win32Channel(HANDLE port, HANDLE lock, HANDLE closing, const DCB& savedLine,
                 const COMMTIMEOUTS& savedTimeouts, Dispatcher& dispatcher,
                 std::shared_ptr<TComm*> owner)
        : SerialChannel(dispatcher, std::move(owner)),
          lock_(lock),
          port_(port),
          closing_(closing),
          savedLine_(savedLine),
          savedTimeouts_(savedTimeouts) {}

    ~Win32Channel() override {
        Stop();
        // The port is left as it was found.
        SetCommState(port_.get(), &savedLine_);
        SetCommTimeouts(port_.get(), &savedTimeouts_);
    }

  private:
    // The event stays set, so it wakes both threads however often they wait on it.
    void Wake() override { SetEvent(closing_.get()); }
    void WriterJoined() override {
        PurgeComm(port_.get(), PURGE_RXCLEAR | PURGE_TXCLEAR | PURGE_RXABORT | PURGE_TXABORT);
    }

    void ReadLoop() override {
        constexpr std::size_t kChunkLimit = TComm::kChunkLimit;
        Overlapped read;
        std::vector<std::uint8_t> buffer(kChunkLimit);
        for (;;) {
            DWORD n = 0;
            bool failed = false;
            // Waits without limit for a chunk's first byte; the driver ends the read at the
            // read interval silence after it, or when the buffer is full.
            const bool done = read.Run(
                port_.get(), closing_.get(),
                [&](OVERLAPPED* ov) {
                    return ReadFile(port_.get(), buffer.data(), kChunkLimit, nullptr, ov);
                },
                n, failed);
            if (!done && !failed)
                return;  // closing: what is still pending belongs to a port being closed
            if (failed) {
                // A read error: the line is gone until the next open.
                PostHangup();
                return;
            }
            if (n > 0)
                PostData({buffer.begin(), buffer.begin() + n});
        }
    }

    void WriterThread() override {
        Overlapped write;
        WriteLoop([&](const Buffer& buffer) { return WriteAll(write, buffer); });
    }

    WriteEnd WriteAll(Overlapped& write, const Buffer& buffer) {
        std::size_t done = 0;
        while (done < buffer.size()) {
            DWORD n = 0;
            bool failed = false;
            const bool ok = write.Run(
                port_.get(), closing_.get(),
                [&](OVERLAPPED* ov) {
                    return WriteFile(port_.get(), buffer.data() + done,
                                     static_cast<DWORD>(buffer.size() - done), nullptr, ov);
                },
                n, failed);
            if (!ok && !failed)
                return WriteEnd::Closing;
            if (!ok || n == 0)
                break;
            done += n;
        }
        return done == buffer.size() ? WriteEnd::Written : WriteEnd::Failed;
    }

    win32::Handle lock_;  // declared first, so released after the port is closed
    win32::Handle port_;
    win32::Handle closing_;
    DCB savedLine_;
    COMMTIMEOUTS savedTimeouts_;
};

}  // namespace

std::string TComm::DevicePath(const std::string& commName) {
    // "COM10" and above are reachable only through the device namespace; it serves all of them.
    if (commName.size() > 3 && commName.compare(0, 3, "COM") == 0 &&
        commName.find_first_not_of("0123456789", 3) == std::string::npos) {
        return "\\\\.\\" + commName;
    }
    return commName;
}

void TComm::OpenPort() {
    if (channel_)
        throw ECommsError(kAlreadyOpened);
    const std::string path = DevicePath(commName_);
    // A port is held by one TComm at a time. The driver of a real port refuses a second open
    // by itself; a port that is mapped onto another device may not, so a named lock per port
    // stands in, held for as long as the port is open.
    std::wstring lockName = L"Local\\freqwriter-port-" + win32::Widen(path);
    // Backslashes would name folders of the namespace; device names ignore case.
    std::transform(lockName.begin() + 6, lockName.end(), lockName.begin() + 6,
                   [](wchar_t c) { return c == L'\\' ? L'/' : std::towupper(c); });
    win32::Handle lock(CreateMutexW(nullptr, FALSE, lockName.c_str()));
    if (!lock.valid() || GetLastError() == ERROR_ALREADY_EXISTS)
        throw ECommsError(kErrorOpening, path + ": in use by another program");
    // No sharing: a second open, by this or another program, fails.
    win32::Handle port(CreateFileW(win32::Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr));
    if (!port.valid())
        throw ECommsError(kErrorOpening, path + ": " + OpenFailure(GetLastError()));
    auto fail = [&](const char* message, const std::string& detail) {
        return ECommsError(message, path + ": " + detail);
    };
    if (GetFileType(port.get()) != FILE_TYPE_CHAR)
        throw fail(kErrorOpening, "not a serial device");

    DCB saved{};
    saved.DCBlength = sizeof saved;
    COMMTIMEOUTS savedTimeouts{};
    if (!GetCommState(port.get(), &saved) || !GetCommTimeouts(port.get(), &savedTimeouts))
        throw fail(kErrorOpening, "not a serial device");
    DCB line = saved;
    line.BaudRate = static_cast<DWORD>(BaudRate);
    line.ByteSize = 8;
    line.Parity = NOPARITY;
    line.StopBits = StopBits == StopBitsSetting::Two ? TWOSTOPBITS : ONESTOPBIT;
    line.fBinary = TRUE;
    line.fParity = FALSE;
    line.fOutxCtsFlow = FALSE;
    line.fOutxDsrFlow = FALSE;
    line.fDsrSensitivity = FALSE;
    line.fOutX = FALSE;
    line.fInX = FALSE;
    line.fErrorChar = FALSE;
    line.fNull = FALSE;
    line.fAbortOnError = FALSE;
    line.fDtrControl = DtrEnable ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
    line.fRtsControl = RtsEnable ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
    if (!SetCommState(port.get(), &line))
        throw fail(kErrorOpening, "cannot apply line settings");
    // A read ends at the first silence of ReadIntervalTimeout after a byte; with no total
    // time-out it waits for the first byte as long as it takes.
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = static_cast<DWORD>(ReadIntervalTimeout);
    if (!SetCommTimeouts(port.get(), &timeouts)) {
        SetCommState(port.get(), &saved);
        throw fail(kErrorOpening, "cannot apply line settings");
    }
    PurgeComm(port.get(), PURGE_RXCLEAR | PURGE_TXCLEAR);

    HANDLE closing = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (closing == nullptr) {
        SetCommState(port.get(), &saved);
        SetCommTimeouts(port.get(), &savedTimeouts);
        throw fail(kNoEvent, win32::ErrorText(GetLastError()));
    }
    auto channel = std::make_unique<Win32Channel>(port.Release(), lock.Release(), closing, saved,
                                                  savedTimeouts, dispatcher_, self_);
    channel->Start();  // on failure the channel's destructor releases the port
    channel_ = std::move(channel);
}

}  // namespace fw
