// A supervision prompt is modal: while it is open, late replies go on driving the transfer and
// its countdown may run out again. That further expiry must not open a second prompt on top of
// the first; the answer to the one prompt applies only if the transfer has not ended meanwhile.
#include <gtest/gtest.h>

#include <algorithm>

#include "link/clone_transfer.h"
#include "support/link_rig.h"
#include "support/transfer_fakes.h"

namespace fw {
namespace {

using namespace std::chrono_literals;
using test::Bytes;

constexpr std::uint8_t kAck = 0x06;
const std::string kHandshake = "50524F4752414D";

// Counts the supervision prompts and messages open at once while `hold` keeps each open.
struct PromptDepth {
    int open = 0;
    int deepest = 0;
    int opened = 0;
    void Enter() {
        ++opened;
        deepest = std::max(deepest, ++open);
    }
    void Leave() { --open; }
};

bool FromSupervision(const Notice& n) {
    return n.id == NoticeId::CheckConnection || n.id == NoticeId::WrongPassword;
}

struct Case {
    const char* name;
    Language language;
    std::vector<NoticeButton> answers;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class OnePromptAtATime : public ::testing::TestWithParam<Case> {};

// Virtual clock: the first block request goes unanswered, the prompt opens; while it is open the
// late reply arrives, the next request goes out and its countdown runs out too.
TEST_P(OnePromptAtATime, OnTheVirtualClock) {
    const Case& c = GetParam();
    test::VirtualRig rig;
    rig.host.language = c.language;
    rig.host.answers.assign(c.answers.begin(), c.answers.end());
    PromptDepth depth;
    rig.host.duringNotice = [&](const Notice& n) {
        if (!FromSupervision(n))
            return;
        depth.Enter();
        Bytes reply(68, 0x11);
        reply[0] = 'W';
        rig.Feed(reply);
        rig.Feed({kAck});
        rig.clock.Advance(600ms);  // the next request's countdown runs out under the prompt
        depth.Leave();
    };
    rig.port.OpenPort();
    rig.transfer.StartRead();
    rig.clock.Advance(300ms);
    rig.Feed({kAck});
    rig.Feed({'P'});
    rig.Feed({kAck});
    rig.clock.Advance(500ms);

    EXPECT_EQ(depth.deepest, 1);
    EXPECT_EQ(depth.opened, 1);
    if (c.answers.empty()) {
        EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::GaveUp});
        EXPECT_FALSE(rig.port.IsOpen());
        EXPECT_EQ(rig.clock.Pending(), 0u);
    } else {
        // The transfer had not ended: Retry starts it again from the handshake.
        EXPECT_TRUE(rig.host.outcomes.empty());
        rig.clock.Advance(100ms);
        EXPECT_EQ(test::Hex(rig.port.sent.back().bytes), kHandshake);
        EXPECT_TRUE(rig.transfer.SupervisionArmed());
    }
}

const Case kCases[] = {
    {"ChineseCancel", Language::Chinese, {}},
    {"EnglishCancel", Language::English, {}},
    {"ChineseRetry", Language::Chinese, {NoticeButton::Retry}},
    {"EnglishRetry", Language::English, {NoticeButton::Retry}},
};

INSTANTIATE_TEST_SUITE_P(Cases, OnePromptAtATime, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A radio that answers every message about 400 ms late, through a real line: block replies,
// with their line time, come after the countdown. The prompt stays open for 1.5 s, as a user
// reading it would keep it, and is then cancelled.
TEST(OnePromptAtATimeOnALine, AgainstALateRadio) {
    for (const Language language : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(language == Language::Chinese ? "Chinese" : "English");
        test::RadioSimProcess sim({"--delay-ms", "400"});
        ASSERT_TRUE(sim.Started()) << sim.Error();
        test::LinkRig rig(sim.Path());
        rig.host.language = language;
        PromptDepth depth;
        rig.host.duringNotice = [&](const Notice& n) {
            if (!FromSupervision(n))
                return;
            depth.Enter();
            rig.loop.RunFor(1500ms);
            depth.Leave();
        };
        ASSERT_TRUE(rig.StartRead());
        ASSERT_TRUE(rig.RunToEnd(std::chrono::seconds(60)));
        EXPECT_EQ(depth.deepest, 1);
        EXPECT_EQ(depth.opened, 1);
        EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::GaveUp});
        EXPECT_FALSE(rig.comm.IsOpen());
    }
}

}  // namespace
}  // namespace fw
