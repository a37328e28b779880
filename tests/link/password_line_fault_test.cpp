// A line that drops at the password step is a link fault, not a rejected password: the radio
// cannot answer a line that is gone. On a healthy line a radio that stays silent at that step
// still means a wrong password. Through a real pseudo-terminal against the radio simulator.
#include <gtest/gtest.h>

#include "link/clone_transfer.h"
#include "support/link_rig.h"

namespace fw {
namespace {

using namespace std::chrono_literals;

enum class Fault {
    None,    // a healthy line; the radio does not take the password
    HangUp,  // the radio answers the handshake and closes the line
    Killed,  // the radio's end vanishes while the password waits for its reply
};

struct Case {
    const char* name;
    Fault fault;
    Language language;
    TransferOutcome outcome;
    NoticeId notice;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class PasswordStepFault : public ::testing::TestWithParam<Case> {};

TEST_P(PasswordStepFault, IsNamedForWhatItIs) {
    const Case& c = GetParam();
    std::vector<std::string> args{"--no-pace", "--password", "9"};
    if (c.fault == Fault::HangUp)
        args = {"--no-pace", "--hangup-after", "1"};
    test::RadioSimProcess sim(args);
    ASSERT_TRUE(sim.Started()) << sim.Error();
    test::LinkRig rig(sim.Path());
    rig.host.language = c.language;
    rig.host.readPassword = "8";
    ASSERT_TRUE(rig.StartRead());
    if (c.fault == Fault::Killed) {
        ASSERT_TRUE(rig.loop.RunUntil(
            [&] { return rig.transfer.Step() == TransferStep::WaitPasswordReply; },
            EventLoop::Clock::now() + 5s));
        rig.loop.RunFor(100ms);
        sim.Kill();
    }
    ASSERT_TRUE(rig.RunToEnd());

    EXPECT_EQ(rig.host.outcomes, std::vector{c.outcome});
    EXPECT_EQ(rig.host.NoticeIds(), std::vector{c.notice});
    EXPECT_EQ(rig.hangups > 0, c.fault != Fault::None);
    EXPECT_FALSE(rig.comm.IsOpen());
    EXPECT_TRUE(rig.host.mainEnabled);
    EXPECT_FALSE(rig.host.readPressed || rig.host.writePressed);
}

using enum TransferOutcome;
const Case kCases[] = {
    {"HealthyLineChinese", Fault::None, Language::Chinese, PasswordRejected,
     NoticeId::WrongPassword},
    {"HealthyLineEnglish", Fault::None, Language::English, PasswordRejected,
     NoticeId::CheckConnection},
    {"HangUpChinese", Fault::HangUp, Language::Chinese, LineClosed, NoticeId::CheckConnection},
    {"HangUpEnglish", Fault::HangUp, Language::English, LineClosed, NoticeId::CheckConnection},
    {"KilledChinese", Fault::Killed, Language::Chinese, LineClosed, NoticeId::CheckConnection},
    {"KilledEnglish", Fault::Killed, Language::English, LineClosed, NoticeId::CheckConnection},
};

INSTANTIATE_TEST_SUITE_P(Cases, PasswordStepFault, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fw
