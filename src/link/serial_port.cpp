#include "link/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "link/serial_channel.h"

namespace fw {
namespace {

constexpr const char* kAlreadyOpened = "This serial port already opened";
constexpr const char* kErrorOpening = "Error opening serial port";
constexpr const char* kNoEvent = "Unable to create event";

struct BaudEntry {
    int rate;
    speed_t speed;
};
constexpr std::array<BaudEntry, 10> kBaudRates{{{1200, B1200},
                                                {2400, B2400},
                                                {4800, B4800},
                                                {9600, B9600},
                                                {19200, B19200},
                                                {38400, B38400},
                                                {57600, B57600},
                                                {115200, B115200},
                                                {230400, B230400},
                                                {460800, B460800}}};

std::string ErrnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// The open device. Created by OpenPort, destroyed by ClosePort; the threads only touch what
// this object owns.
class PosixChannel final : public SerialChannel {
  public:
    PosixChannel(int fd, const termios& saved, int wakeFd, Dispatcher& dispatcher,
                 std::shared_ptr<TComm*> owner, int intervalMs)
        : SerialChannel(dispatcher, std::move(owner)),
          fd_(fd),
          saved_(saved),
          wakeFd_(wakeFd),
          intervalMs_(intervalMs) {}

    ~PosixChannel() override {
        Stop();
        ::close(wakeFd_);
        // The line is left as it was found: a terminal used as the port is not left raw.
        tcsetattr(fd_, TCSANOW, &saved_);
        ioctl(fd_, TIOCNXCL);  // TIOCEXCL outlives the descriptor otherwise
        flock(fd_, LOCK_UN);
        ::close(fd_);
    }

  private:
    void Wake() override {
        const std::uint64_t one = 1;
        // The event stays readable, so it wakes both threads however often they poll it.
        [[maybe_unused]] auto written = ::write(wakeFd_, &one, sizeof one);
    }
    void ReaderJoined() override { tcflush(fd_, TCIFLUSH); }
    void WriterJoined() override { tcflush(fd_, TCOFLUSH); }

    void PostChunk(std::vector<std::uint8_t>& chunk) {
        if (chunk.empty()) {
            return;
        }
        PostData(std::move(chunk));
        chunk = {};
        chunk.reserve(TComm::kChunkLimit);
    }

    void ReadLoop() override {
        constexpr std::size_t kChunkLimit = TComm::kChunkLimit;
        std::vector<std::uint8_t> chunk;
        chunk.reserve(kChunkLimit);
        std::array<std::uint8_t, kChunkLimit> buffer{};
        for (;;) {
            std::array<pollfd, 2> fds{{{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}}};
            // Wait without limit for a chunk's first byte; after that, the silence ends it.
            const int timeout = chunk.empty() ? -1 : intervalMs_;
            const int ready = poll(fds.data(), fds.size(), timeout);
            if (ready < 0) {
                if (errno == EINTR) {
                    continue;
                }
                PostChunk(chunk);
                PostHangup();
                return;
            }
            if (fds[1].revents != 0) {
                return;  // closing: what is still pending belongs to a port being closed
            }
            if (ready == 0) {
                PostChunk(chunk);
                continue;
            }
            if ((fds[0].revents & POLLIN) != 0) {
                const ssize_t n = ::read(fd_, buffer.data(), kChunkLimit - chunk.size());
                if (n > 0) {
                    chunk.insert(chunk.end(), buffer.begin(), buffer.begin() + n);
                    if (chunk.size() == kChunkLimit) {
                        PostChunk(chunk);
                    }
                    continue;
                }
                if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                    continue;
                }
            }
            // End of file, a read error or a hang-up: the line is gone until the next open.
            PostChunk(chunk);
            PostHangup();
            return;
        }
    }

    void WriterThread() override {
        WriteLoop([this](const Buffer& buffer) { return WriteAll(buffer); });
    }

    WriteEnd WriteAll(const Buffer& buffer) {
        std::size_t done = 0;
        while (done < buffer.size()) {
            const ssize_t n = ::write(fd_, buffer.data() + done, buffer.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0 && errno == EAGAIN) {
                std::array<pollfd, 2> fds{{{fd_, POLLOUT, 0}, {wakeFd_, POLLIN, 0}}};
                if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) {
                    break;
                }
                if (fds[1].revents != 0) {
                    return WriteEnd::Closing;
                }
                if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
                    break;
                }
                continue;
            }
            break;
        }
        return done == buffer.size() ? WriteEnd::Written : WriteEnd::Failed;
    }

    const int fd_;
    const termios saved_;
    const int wakeFd_;
    const int intervalMs_;
};

}  // namespace

std::string TComm::DevicePath(const std::string& commName) {
    // "COM3" is the third serial port, /dev/ttyS2.
    if (commName.size() > 3 && commName.compare(0, 3, "COM") == 0) {
        const std::string digits = commName.substr(3);
        if (digits.size() <= 3 && digits.find_first_not_of("0123456789") == std::string::npos) {
            const int n = std::stoi(digits);
            if (n >= 1) {
                return "/dev/ttyS" + std::to_string(n - 1);
            }
        }
    }
    return commName;
}

void TComm::OpenPort() {
    if (channel_) {
        throw ECommsError(kAlreadyOpened);
    }
    const std::string path = DevicePath(commName_);
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        throw ECommsError(kErrorOpening, ErrnoText(path));
    }
    auto fail = [&](const char* message, const std::string& detail) {
        ::close(fd);
        return ECommsError(message, path + ": " + detail);
    };
    if (!isatty(fd)) {
        throw fail(kErrorOpening, "not a serial device");
    }
    // flock stops a second holder even when it runs as root; TIOCEXCL stops other programs
    // that do not lock.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        throw fail(kErrorOpening, "in use by another program");
    }
    if (ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY) {
        throw fail(kErrorOpening, std::strerror(errno));
    }
    // Every failure from here on gives the line back as it was found. The detail is worked
    // out by the caller, before these calls can change errno.
    termios saved{};
    bool settingsChanged = false;
    auto release = [&](const char* message, const std::string& detail) {
        if (settingsChanged)
            tcsetattr(fd, TCSANOW, &saved);
        ioctl(fd, TIOCNXCL);
        return fail(message, detail);
    };
    if (tcgetattr(fd, &saved) != 0) {
        throw release(kErrorOpening, std::strerror(errno));
    }
    termios tio = saved;
    cfmakeraw(&tio);
    tio.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    if (StopBits == StopBitsSetting::Two) {
        tio.c_cflag |= CSTOPB;
    }
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    tio.c_cc[VMIN] = 1;
    tio.c_cc[VTIME] = 0;
    speed_t speed = B9600;
    for (const auto& entry : kBaudRates) {
        if (entry.rate == BaudRate) {
            speed = entry.speed;
        }
    }
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    settingsChanged = true;
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        throw release(kErrorOpening, "cannot apply line settings");
    }
    // A pseudo-terminal has no modem lines (ENOTTY); a real port raises them.
    int lines = (DtrEnable ? TIOCM_DTR : 0) | (RtsEnable ? TIOCM_RTS : 0);
    if (lines != 0) {
        ioctl(fd, TIOCMBIS, &lines);
    }
    tcflush(fd, TCIOFLUSH);

    const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) {
        throw release(kNoEvent, std::strerror(errno));
    }
    auto channel =
        std::make_unique<PosixChannel>(fd, saved, wakeFd, dispatcher_, self_, ReadIntervalTimeout);
    channel->Start();  // on failure the channel's destructor releases the device
    channel_ = std::move(channel);
}

}  // namespace fw
