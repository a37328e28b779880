// TComm against a pseudo-terminal whose far end the test plays itself.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "link/event_loop.h"
#include "link/serial_port.h"
#include "support/transfer_fakes.h"

namespace fw {
namespace {

using namespace std::chrono_literals;
using test::Bytes;

// The far end of a line: a pseudo-terminal master in raw mode.
class FarEnd {
  public:
    // Builds a raw pseudo-terminal pair and keeps a slave descriptor of its own, so the test can
    // read and write the line's far end through the master and inspect the settings the port under
    // test leaves on the slave.
    FarEnd() {
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        grantpt(master_);
        unlockpt(master_);
        path_ = ptsname(master_);
        // Keep a slave open so the master never sees a hang-up between the host's opens.
        keep_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        // cfmakeraw clears canonical mode, echo and output processing, so the bytes the test sends
        // through the master reach the port as they are.
        termios tio{};
        tcgetattr(keep_, &tio);
        cfmakeraw(&tio);
        tcsetattr(keep_, TCSANOW, &tio);
    }
    // Closing both ends is what FarEndHangingUpIsReported relies on: once neither descriptor is
    // held, the port under test sees its line hang up.
    ~FarEnd() {
        close(keep_);
        close(master_);
    }
    const std::string& Path() const { return path_; }
    // The line's settings, as the slave side sees them.
    termios Settings() const {
        termios tio{};
        tcgetattr(keep_, &tio);
        return tio;
    }
    void SetSettings(const termios& tio) { tcsetattr(keep_, TCSANOW, &tio); }
    // A short write fails the test at once, so later checks never run against a partial send.
    void Send(const Bytes& b) { ASSERT_EQ(write(master_, b.data(), b.size()), ssize_t(b.size())); }
    // Gathers up to count bytes. timeoutMs bounds each wait, not the whole call, and a timeout or
    // a failed read returns what arrived so far. A missing reply then shows as an unequal result
    // instead of a hang.
    Bytes Receive(std::size_t count, int timeoutMs = 2000) {
        Bytes got;
        while (got.size() < count) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) {
                break;
            }
            std::uint8_t buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

  private:
    int master_ = -1;
    int keep_ = -1;
    std::string path_;
};

// Stores each OnReceiveData call as one chunk, so tests can check where the port splits the
// incoming bytes, not only which bytes arrive.
struct PortRig {
    EventLoop loop;
    TComm comm{loop};
    std::vector<Bytes> chunks;
    explicit PortRig(const std::string& path) {
        comm.SetCommName(path);
        comm.OnReceiveData = [this](const std::uint8_t* d, std::size_t n) {
            chunks.emplace_back(d, d + n);
        };
    }
    // Chunks reach the handler only while the loop runs, so tests run it before looking at chunks.
    void RunFor(std::chrono::milliseconds ms) { loop.RunFor(ms); }
};

// Turns the open into a message: an empty string means the port opened, otherwise it is the
// ECommsError's what().
std::string OpenError(TComm& comm) {
    try {
        comm.OpenPort();
    } catch (const ECommsError& e) {
        return e.what();
    }
    return {};
}

// Covers the calls made in the wrong state. Each misuse either does nothing or is refused, and
// none leaves the port half open.
TEST(SerialPort, OpenCloseAndTheirMisuses) {
    FarEnd far;
    PortRig rig(far.Path());
    EXPECT_FALSE(rig.comm.IsOpen());
    rig.comm.ClosePort();  // closing a closed port does nothing
    const std::uint8_t byte = 0x06;
    EXPECT_FALSE(rig.comm.WriteData(&byte, 1));
    ASSERT_EQ(OpenError(rig.comm), "");
    // A second open of an already open TComm throws, and the port stays open, as the next check
    // shows.
    EXPECT_EQ(OpenError(rig.comm), "This serial port already opened");
    EXPECT_TRUE(rig.comm.IsOpen());
    // Even on an open port, a zero-length write is refused.
    EXPECT_FALSE(rig.comm.WriteData(&byte, 0));
    // A second holder, in this process or another, is refused and stays closed.
    TComm other(rig.loop);
    other.SetCommName(far.Path());
    EXPECT_EQ(OpenError(other), "Error opening serial port");
    EXPECT_FALSE(other.IsOpen());
    rig.comm.ClosePort();
    EXPECT_FALSE(rig.comm.WriteData(&byte, 1));
    rig.comm.ClosePort();
    // Once released, the port can be had again.
    EXPECT_EQ(OpenError(other), "");
}

bool SameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc) &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// A terminal used as the port (freqwriter-cli read --port /dev/tty) gets its settings back
// when the port is closed, whether by ClosePort or by the port's end.
TEST(SerialPort, LineSettingsAreRestoredOnClose) {
    // The slave is first put in canonical, echoing mode at 38400. The port must switch it to raw
    // mode at 9600 while it holds it, then put back exactly these settings. The loop does this
    // twice: once through ClosePort and once through the TComm destructor at the end of the inner
    // scope.
    FarEnd far;
    termios cooked = far.Settings();
    cooked.c_lflag |= ICANON | ECHO | ISIG;
    cooked.c_oflag |= OPOST;
    cfsetispeed(&cooked, B38400);
    cfsetospeed(&cooked, B38400);
    far.SetSettings(cooked);
    const termios before = far.Settings();
    for (const bool byClose : {true, false}) {
        {
            PortRig rig(far.Path());
            ASSERT_EQ(OpenError(rig.comm), "");
            const termios open = far.Settings();
            EXPECT_EQ(cfgetospeed(&open), speed_t(B9600)) << "raw at 9600 while open";
            EXPECT_EQ(open.c_lflag & (ICANON | ECHO), 0u);
            if (byClose)
                rig.comm.ClosePort();
        }
        EXPECT_TRUE(SameSettings(far.Settings(), before)) << (byClose ? "ClosePort" : "destroyed");
    }
}

TEST(SerialPort, MissingOrUnsuitableDevices) {
    EventLoop loop;
    // Three ways to fail: a path that does not exist, /dev/null (which exists), and COM250, which
    // maps to /dev/ttyS249 under the rule PortNames checks.
    for (const char* name : {"/dev/freqwriter-no-such-port", "/dev/null", "COM250"}) {
        TComm comm(loop);
        comm.SetCommName(name);
        EXPECT_EQ(OpenError(comm), "Error opening serial port") << name;
        EXPECT_FALSE(comm.IsOpen());
    }
}

TEST(SerialPort, PortNames) {
    // COMn with n of 1 or more becomes /dev/ttyS(n-1), so COM12 maps to /dev/ttyS11. COM0, COMX,
    // lower-case com2 and paths are passed on unchanged.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"COM1", "/dev/ttyS0"}, {"COM12", "/dev/ttyS11"},         {"COM0", "COM0"},
        {"COMX", "COMX"},       {"/dev/ttyUSB0", "/dev/ttyUSB0"}, {"com2", "com2"}};
    for (const auto& [name, path] : cases) {
        EXPECT_EQ(TComm::DevicePath(name), path) << name;
    }
}

TEST(SerialPort, ChunksAreGroupedBySilence) {
    struct Case {
        std::chrono::milliseconds gap;
        std::vector<std::size_t> chunkSizes;
    };
    // With a 45 ms pause between two 10-byte sends the port delivers two chunks. With a 2 ms pause
    // it delivers one chunk of 20. The silence that closes a chunk therefore lies between those
    // two gaps.
    const std::vector<Case> cases{{45ms, {10, 10}}, {2ms, {20}}};
    for (const auto& c : cases) {
        FarEnd far;
        PortRig rig(far.Path());
        rig.comm.OpenPort();
        far.Send(Bytes(10, 0x11));
        // A real sleep: the silence must occur on the line itself, not on a virtual clock.
        std::this_thread::sleep_for(c.gap);
        far.Send(Bytes(10, 0x22));
        // The 150 ms is long enough for the trailing silence to close the last chunk before the
        // sizes are checked.
        rig.RunFor(150ms);
        std::vector<std::size_t> sizes;
        for (const auto& chunk : rig.chunks) {
            sizes.push_back(chunk.size());
        }
        EXPECT_EQ(sizes, c.chunkSizes) << "gap " << c.gap.count() << " ms";
    }
}

TEST(SerialPort, LargeBurstsAndOrderBothWays) {
    FarEnd far;
    PortRig rig(far.Path());
    rig.comm.OpenPort();
    Bytes burst(5000);
    for (std::size_t i = 0; i < burst.size(); ++i) {
        // The byte is i*7 truncated to 8 bits, so i = 37 gives 259, stored as 3. Any reordering or
        // loss shows up in the comparison.
        burst[i] = static_cast<std::uint8_t>(i * 7);
    }
    far.Send(burst);
    rig.RunFor(200ms);
    Bytes joined;
    for (const auto& chunk : rig.chunks) {
        EXPECT_LE(chunk.size(), TComm::kChunkLimit);
        joined.insert(joined.end(), chunk.begin(), chunk.end());
    }
    EXPECT_EQ(joined, burst);
    // Two buffers queued in a row leave whole and in call order.
    const Bytes first(3000, 0xAA);
    const Bytes second(20, 0xBB);
    ASSERT_TRUE(rig.comm.WriteData(first.data(), first.size()));
    ASSERT_TRUE(rig.comm.WriteData(second.data(), second.size()));
    Bytes expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    // Receive stops once the 3020 expected bytes are in. A missing or late tail comes back short
    // and fails the comparison.
    EXPECT_EQ(far.Receive(expected.size()), expected);
}

// Chunks already posted when the port closes are still delivered; none reaches a TComm that
// no longer exists.
TEST(SerialPort, NotificationsAfterCloseAndDestruction) {
    FarEnd far;
    EventLoop loop;
    int delivered = 0;
    {
        TComm comm(loop);
        comm.SetCommName(far.Path());
        comm.OnReceiveData = [&](const std::uint8_t*, std::size_t) { ++delivered; };
        comm.OpenPort();
        far.Send({1, 2, 3});
        // Gives the port's reader time to post the chunk before ClosePort runs, so the chunk is
        // already queued on the loop when the port closes.
        std::this_thread::sleep_for(80ms);  // the reader posts the chunk
        comm.ClosePort();
        loop.RunFor(10ms);
        // The chunk queued before the close is still delivered once the loop runs.
        EXPECT_EQ(delivered, 1);
        comm.OpenPort();
        far.Send({4, 5, 6});
        std::this_thread::sleep_for(80ms);
    }
    // Here the TComm was destroyed before the loop ran. Its second chunk must not be delivered, so
    // the count stays at 1.
    loop.RunFor(10ms);
    EXPECT_EQ(delivered, 1);
}

TEST(SerialPort, FarEndHangingUpIsReported) {
    auto far = std::make_unique<FarEnd>();
    PortRig rig(far->Path());
    int hangups = 0;
    rig.comm.OnRequestHangup = [&] { ++hangups; };
    rig.comm.OpenPort();
    // Destroying the FarEnd closes both of the test's descriptors. The open port then sees a
    // hang-up, reported exactly once within the 100 ms run.
    far.reset();
    rig.RunFor(100ms);
    EXPECT_EQ(hangups, 1);
    rig.comm.ClosePort();
}

}  // namespace
}  // namespace fw
