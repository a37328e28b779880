// The radio link end to end, through a real pseudo-terminal, against the radio simulator and a
// line that answers with noise: a port that cannot be had, a radio that is silent, slow,
// chattering or talking rubbish, and a line that drops in the middle of a write. (A silent
// radio during a read and a line dropping during a read are in tests/link/clone_link_test.cpp.)
// Each run must end (no hang) with the expected message, the port closed, and the plan unchanged
// unless a read succeeded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <random>
#include <thread>

#include "link/clone_transfer.h"
#include "link/event_loop.h"
#include "link/serial_port.h"
#include "model/channel_plan.h"
#include "support/fault_support.h"
#include "support/radiosim_process.h"
#include "support/transfer_fakes.h"

namespace fw {
namespace {

using namespace std::chrono_literals;

ChannelPlan PlanBefore() {
    ChannelPlan plan = StartupPlan();
    plan.Channels[0].RxFrequency = "145.50000";
    plan.Channels[0].TxFrequency = "145.50000";
    return plan;
}

// The program around one transfer: the event loop, the port, and a host that answers every
// prompt from its script (Cancel when the script is used up), as the dialogs would.
struct Link {
    EventLoop loop;
    TComm port{loop};
    test::ScriptedHost host;
    ChannelPlan plan = PlanBefore();
    CloneTransfer transfer{port, loop, host, plan};
    int hangups = 0;

    explicit Link(const std::string& path, Language language = Language::Chinese) {
        host.portName = path;
        host.language = language;
        port.SetCommName(path);
        port.OnReceiveData = [this](const std::uint8_t* d, std::size_t n) {
            transfer.HandleChunk(d, n);
        };
        port.OnRequestHangup = [this] { ++hangups; };
    }

    // As the read or write dialog does: open the port, then start. The port's message when it
    // cannot be opened.
    std::optional<std::string> Start(TransferDirection direction) {
        try {
            port.OpenPort();
        } catch (const ECommsError& e) {
            return std::string(e.what());
        }
        if (direction == TransferDirection::Read)
            transfer.StartRead();
        else
            transfer.StartWrite();
        return std::nullopt;
    }

    // False when the transfer has not ended within `limit`: a hang.
    bool RunToEnd(std::chrono::seconds limit = 20s) {
        return loop.RunUntil([this] { return host.Ended(); }, EventLoop::Clock::now() + limit);
    }
};

struct RadioCase {
    const char* name;
    std::vector<std::string> simArgs;
    TransferDirection direction;
    Language language;
    std::vector<NoticeButton> answers;
    TransferOutcome outcome;
    std::vector<NoticeId> notices;
    // At the line's real speed: a 68-byte block then takes 78 ms on the line.
    bool paced = false;
};

std::ostream& operator<<(std::ostream& out, const RadioCase& c) {
    return out << c.name;
}

class RadioFaults : public ::testing::TestWithParam<RadioCase> {};

TEST_P(RadioFaults, EndsWithTheExpectedMessage) {
    const RadioCase& c = GetParam();
    std::vector<std::string> args = c.simArgs;
    if (!c.paced)
        args.insert(args.begin(), "--no-pace");
    test::RadioSimProcess sim(args);
    ASSERT_TRUE(sim.Started()) << sim.Error();

    Link link(sim.Path(), c.language);
    link.host.answers.assign(c.answers.begin(), c.answers.end());
    const ChannelPlan before = link.plan;
    ASSERT_EQ(link.Start(c.direction), std::nullopt);
    ASSERT_TRUE(link.RunToEnd()) << "the transfer did not end: a hang";

    EXPECT_EQ(link.host.outcomes, std::vector{c.outcome});
    EXPECT_EQ(link.host.NoticeIds(), c.notices);
    EXPECT_FALSE(link.port.IsOpen());
    EXPECT_TRUE(link.host.mainEnabled);
    EXPECT_FALSE(link.host.readPressed || link.host.writePressed);
    if (c.outcome != TransferOutcome::Succeeded || c.direction == TransferDirection::Write)
        EXPECT_EQ(link.plan, before) << "the plan changes only by a successful read";
    else
        EXPECT_NE(link.plan, before) << "a read replaces the plan";
}

using enum TransferDirection;
using enum TransferOutcome;
using N = NoticeId;

// clang-format off
const RadioCase kRadioCases[] = {
    {"SilentWrite", {"--silent"}, Write, Language::Chinese, {}, GaveUp, {N::CheckConnection}},
    {"ReplyAfter400ms", {"--delay-ms", "400", "--delay-reply", "6"}, Read, Language::Chinese, {},
     Succeeded, {N::ReadSucceeded}},
    {"WriteReplyAfter400ms", {"--delay-ms", "400", "--delay-reply", "6"}, Write,
     Language::Chinese, {}, Succeeded, {N::WriteSucceeded}},
    {"ReplyAfter600ms", {"--delay-ms", "600", "--delay-reply", "6"}, Read, Language::Chinese, {},
     GaveUp, {N::CheckConnection}},
    // The 500 ms countdown covers the radio's delay, the reply's time on the line and the
    // 20 ms of silence that ends it: a block reply 340 ms late fits (340 + 78 + 20 ms, with
    // room for a loaded machine); one 420 ms late does not, and never will on a real line.
    {"PacedBlockReplyAfter340ms", {"--delay-ms", "340", "--delay-reply", "6"}, Read,
     Language::Chinese, {}, Succeeded, {N::ReadSucceeded}, true},
    {"PacedBlockReplyAfter420ms", {"--delay-ms", "420", "--delay-reply", "6"}, Read,
     Language::Chinese, {}, GaveUp, {N::CheckConnection}, true},
    {"ExtraBytesWithEveryReply", {"--garbage", "zz"}, Read, Language::Chinese, {}, GaveUp,
     {N::CheckConnection}},
    {"FinishInTheWrongStepOfARead", {"--garbage", "F"}, Read, Language::Chinese, {}, GaveUp,
     {N::CheckConnection}},
    {"FinishInTheWrongStepOfAWrite", {"--garbage", "F"}, Write, Language::Chinese, {}, GaveUp,
     {N::CheckConnection}},
    {"LineDropsInTheMiddleOfAWrite", {"--hangup-after", "20"}, Write, Language::Chinese, {},
     GaveUp, {N::CheckConnection}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Radio, RadioFaults, ::testing::ValuesIn(kRadioCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A line whose far end answers everything with noise.
class NoisyLine {
  public:
    NoisyLine() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        path_ = ::ptsname(master_);
        // Raw from the start, so nothing is echoed or altered before the port sets it.
        const int slave = ::open(path_.c_str(), O_RDWR | O_NOCTTY);
        termios t{};
        ::tcgetattr(slave, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave, TCSANOW, &t);
        ::close(slave);
        thread_ = std::thread([this] { Run(); });
    }
    ~NoisyLine() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (master_ >= 0)
            ::close(master_);
    }
    const std::string& Path() const { return path_; }

  private:
    void Run() {
        std::mt19937 random(7);
        while (!stop_) {
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0 || (p.revents & POLLIN) == 0) {
                if ((p.revents & POLLHUP) != 0)
                    std::this_thread::sleep_for(20ms);  // no one on the line yet
                continue;
            }
            std::uint8_t in[256];
            if (::read(master_, in, sizeof in) <= 0)
                continue;
            // Replies of the lengths the program looks for, with the wrong content.
            for (const std::size_t size : {std::size_t{1}, std::size_t{68}, std::size_t{3}}) {
                std::vector<std::uint8_t> noise(size);
                for (auto& b : noise)
                    b = static_cast<std::uint8_t>('a' + random() % 26);
                (void)!::write(master_, noise.data(), noise.size());
                std::this_thread::sleep_for(40ms);
            }
        }
    }
    int master_ = -1;
    std::string path_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

TEST(RadioFaults, GarbageRepliesEndInThePrompt) {
    for (const TransferDirection direction : {Read, Write}) {
        NoisyLine line;
        ASSERT_FALSE(line.Path().empty());
        Link link(line.Path());
        const ChannelPlan before = link.plan;
        ASSERT_EQ(link.Start(direction), std::nullopt);
        ASSERT_TRUE(link.RunToEnd()) << "the transfer did not end: a hang";
        EXPECT_EQ(link.host.outcomes, std::vector{GaveUp});
        EXPECT_EQ(link.host.NoticeIds(), std::vector{N::CheckConnection});
        EXPECT_FALSE(link.port.IsOpen());
        EXPECT_EQ(link.plan, before);
    }
}

// The port itself, held by another program or not ours to open (a missing port and a second
// holder in this process are in tests/link/serial_port_test.cpp).
TEST(PortFaults, APortThatCannotBeOpenedIsReportedAndStartsNothing) {
    test::RadioSimProcess sim({"--no-pace"});
    ASSERT_TRUE(sim.Started()) << sim.Error();

    {
        // Another program holds the line: a child process with the port's own lock.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            const int fd = ::open(sim.Path().c_str(), O_RDWR | O_NOCTTY);
            const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
            (void)!::write(ready[1], held ? "1" : "0", 1);
            ::pause();
            std::_Exit(0);
        }
        char held = '0';
        ASSERT_EQ(::read(ready[0], &held, 1), 1);
        Link link(sim.Path());
        const auto message = link.Start(Write);
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        ASSERT_EQ(held, '1');
        EXPECT_EQ(message, "Error opening serial port");
        EXPECT_TRUE(link.host.log.empty());
        // Once the other program is gone, the port is ours.
        EXPECT_EQ(link.Start(Read), std::nullopt);
        link.port.ClosePort();
    }
    {
        // Without permission: the line belongs to someone else and is closed to others.
        ASSERT_EQ(::chmod(sim.Path().c_str(), 0600), 0);
        const std::string path = sim.Path();
        const bool refused = test::RunAsPlainUser([&path] {
            if (::geteuid() != 0 && ::access(path.c_str(), R_OK | W_OK) == 0)
                return false;  // this user could open it after all; nothing to test
            Link link(path);
            return link.Start(Read) == std::optional<std::string>("Error opening serial port") &&
                   link.host.log.empty();
        });
        EXPECT_TRUE(refused);
    }
}

}  // namespace
}  // namespace fw
