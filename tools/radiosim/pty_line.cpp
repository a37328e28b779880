/*
 * Monotonic-clock helpers and the pseudo-terminal line the simulator talks through. Open creates a
 * master and unlocks it. It opens the slave itself, so the line stays usable while no host holds
 * it, puts the slave in raw mode and makes the master non-blocking. Send then writes to the
 * master, either in one go or one byte per absolute deadline built from kByteNanos with AddNanos
 * and SleepUntil. Close, also run by the destructor, releases both descriptors.
 */
#include "pty_line.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace radiosim {

timespec Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t;
}

// Normalises to 0 <= tv_nsec < 1e9 for positive or negative offsets. For 0.9 s minus 1000000000
// ns, total is -100000000 and the division adds no seconds. The remainder stays negative, so it
// becomes 900000000 and tv_sec drops by one.
timespec AddNanos(timespec t, long long nanos) {
    long long total = static_cast<long long>(t.tv_nsec) + nanos;
    t.tv_sec += static_cast<time_t>(total / 1000000000LL);
    total %= 1000000000LL;
    if (total < 0) {
        total += 1000000000LL;
        t.tv_sec -= 1;
    }
    t.tv_nsec = static_cast<long>(total);
    return t;
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

long long NanosBetween(const timespec& from, const timespec& to) {
    return (static_cast<long long>(to.tv_sec) - from.tv_sec) * 1000000000LL +
           (to.tv_nsec - from.tv_nsec);
}

void SleepUntil(const timespec& t) {
    // Absolute deadlines, so that the small lateness of each wake-up does not add up.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
    }
}

PtyLine::~PtyLine() {
    Close();
}

bool PtyLine::Open(std::string& error) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    const char* name = ptsname(master_);
    if (name == nullptr) {
        error = "cannot name the pseudo-terminal";
        return false;
    }
    slavePath_ = name;
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        error = std::string("cannot open ") + name + ": " + std::strerror(errno);
        return false;
    }
    // A new pseudo-terminal echoes and translates; make it a plain byte pipe before anything
    // crosses it.
    termios tio{};
    tcgetattr(slave_, &tio);
    cfmakeraw(&tio);
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tcsetattr(slave_, TCSANOW, &tio);
    tcflush(slave_, TCIOFLUSH);
    // Non-blocking, so a full master buffer makes write return EAGAIN, which Send waits out with
    // poll instead of stalling inside write.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

void PtyLine::Close() {
    if (slave_ >= 0) {
        ::close(slave_);
        // Resetting to -1 makes a second Close, or the destructor after an explicit Close, do
        // nothing.
        slave_ = -1;
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

timespec PtyLine::Send(const std::vector<std::uint8_t>& bytes, timespec start, bool pace) {
    SleepUntil(start);
    // If start has already passed, pacing counts from now, so a late call does not burst out the
    // bytes it is behind on.
    const timespec begin = Before(start, Now()) ? Now() : start;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // When paced, byte done+1 is written at begin + (done+1) × kByteNanos. With kByteNanos at
        // 1145833, three bytes go out at about 1.15, 2.29 and 3.44 ms after begin.
        std::size_t count = bytes.size() - done;
        if (pace) {
            // A byte reaches the far end once its stop bits are through.
            SleepUntil(AddNanos(begin, static_cast<long long>(done + 1) * kByteNanos));
            count = 1;
        }
        const ssize_t n = ::write(master_, bytes.data() + done, count);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{master_, POLLOUT, 0};
            poll(&p, 1, 10);
        } else if (n < 0 && errno != EINTR) {
            break;  // the line is gone; the caller notices on its next read
        }
    }
    if (!pace) {
        return Now();
    }
    // Paced, the result is the ideal deadline of the last byte even if a wake-up came late, so a
    // caller chaining sends keeps to the line's timeline.
    return AddNanos(begin, static_cast<long long>(bytes.size()) * kByteNanos);
}

}  // namespace radiosim
