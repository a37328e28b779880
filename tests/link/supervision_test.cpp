// The transfer's rules on a virtual clock: supervision, restarts, prompts and give-ups, and the
// chunk rules that need exact control of what arrives when.
#include <gtest/gtest.h>

#include <algorithm>

#include "link/clone_transfer.h"
#include "model/language_conversion.h"
#include "support/transfer_fakes.h"

namespace fw {
namespace {

using namespace std::chrono_literals;
using test::Bytes;
using test::Hex;

constexpr std::uint8_t kAck = 0x06;

// Each start opens the fake port first, so that open is the first counted in port.opens. A silent
// restart makes it 2.
struct VirtualRig : test::VirtualRig {
    void StartRead() {
        port.OpenPort();
        transfer.StartRead();
    }
    void StartWrite() {
        port.OpenPort();
        transfer.StartWrite();
    }
    // The sends whose first bytes are the handshake, by time.
    std::vector<std::chrono::milliseconds> HandshakeTimes() const {
        std::vector<std::chrono::milliseconds> at;
        for (const auto& s : port.sent) {
            if (Hex(s.bytes) == "50524F4752414D") {
                at.push_back(s.at);
            }
        }
        return at;
    }
    // An empty string when nothing has been sent yet.
    std::string LastSent() const { return port.sent.empty() ? "" : Hex(port.sent.back().bytes); }
    // Starts a read and answers its handshake, password and ready ACK.
    void ReachBlocks() {
        StartRead();
        clock.Advance(300ms);
        Feed({kAck});
        Feed({'P'});
        Feed({kAck});
    }
};

// 68 bytes starting with 'W', the shape a read accepts as a block. The fill value shows which
// reply landed where in Memory().
Bytes BlockReply(std::uint8_t fill) {
    Bytes reply(68, fill);
    reply[0] = 'W';
    return reply;
}

// Timeline: handshake at 300 ms. Its countdown runs out at 800 ms, which reopens the port and
// sends a second handshake at 900 ms. That one runs out at 1400 ms: 599 ms after the restart there
// is still no prompt, 1 ms more brings it. With no answer queued, the prompt ends as Cancel.
TEST(Supervision, SilentRadioChineseRestartsOnceSilentlyThenPrompts) {
    VirtualRig rig;
    rig.StartRead();
    rig.clock.Advance(300ms);
    EXPECT_FALSE(rig.host.mainEnabled);
    rig.clock.Advance(500ms);  // silent restart: no message, a second handshake 100 ms later
    EXPECT_TRUE(rig.host.notices.empty());
    EXPECT_EQ(rig.port.opens, 2);
    rig.clock.Advance(599ms);
    EXPECT_TRUE(rig.host.notices.empty());
    rig.clock.Advance(1ms);
    EXPECT_EQ(rig.HandshakeTimes(), (std::vector{300ms, 900ms}));
    ASSERT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::CheckConnection});
    const Notice& prompt = rig.host.notices[0];
    EXPECT_EQ(prompt.text, "请检查所有连线和端口设置");
    EXPECT_EQ(prompt.caption, "错误");
    EXPECT_EQ(prompt.buttons, (std::vector{NoticeButton::Retry, NoticeButton::Cancel}));
    // Cancel: the Chinese give-up shows the read dialog again and hands the window back.
    EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::GaveUp});
    EXPECT_EQ(rig.host.shownDialog, TransferDirection::Read);
    EXPECT_EQ(rig.host.progress[TransferDirection::Read], std::make_pair(0, 16));
    EXPECT_FALSE(rig.host.readPressed);
    EXPECT_FALSE(rig.host.writePressed);
    EXPECT_TRUE(rig.host.mainEnabled);
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_FALSE(rig.transfer.SupervisionArmed());
}

// English skips the silent restart. The prompt comes when the first countdown runs out at 800 ms,
// after a single handshake, and its buttons are in the reverse order of the Chinese ones.
TEST(Supervision, SilentRadioEnglishPromptsAtOnce) {
    VirtualRig rig;
    rig.host.language = Language::English;
    rig.StartWrite();
    rig.clock.Advance(800ms);
    ASSERT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::CheckConnection});
    EXPECT_EQ(rig.host.notices[0].text, "Please check the connection and the port setting");
    EXPECT_EQ(rig.host.notices[0].buttons,
              (std::vector{NoticeButton::Cancel, NoticeButton::Retry}));
    EXPECT_EQ(rig.HandshakeTimes().size(), 1u);
    // The English give-up leaves the dialogs alone.
    EXPECT_EQ(rig.host.shownDialog, TransferDirection::None);
    EXPECT_TRUE(rig.host.mainEnabled);
    EXPECT_FALSE(rig.host.writePressed);
    EXPECT_FALSE(rig.port.IsOpen());
}

TEST(Supervision, WrongPasswordChinese) {
    VirtualRig rig;
    rig.host.readPassword = "123";
    rig.StartRead();
    rig.clock.Advance(300ms);
    rig.Feed({kAck});
    // The password message is 13 bytes (26 hex digits) here.
    EXPECT_EQ(rig.LastSent(), "313233FFFFFFFFFFFFFFFFFFFF");
    rig.clock.Advance(499ms);
    EXPECT_TRUE(rig.host.notices.empty());
    rig.clock.Advance(1ms);
    ASSERT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::WrongPassword});
    EXPECT_EQ(rig.host.notices[0].text, "密码错误！");
    EXPECT_EQ(rig.host.notices[0].caption, "提示");
    EXPECT_EQ(rig.host.notices[0].icon, NoticeIcon::Information);
    EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::PasswordRejected});
    EXPECT_EQ(rig.host.shownDialog, TransferDirection::Read);
    EXPECT_TRUE(rig.host.mainEnabled);
    EXPECT_FALSE(rig.host.readPressed);
}

// In English, silence at the password step gives the connection prompt, not the wrong-password
// message. Retry brings the read dialog to the front and sends a new handshake 100 ms later, at
// 900 ms.
TEST(Supervision, WrongPasswordEnglishRetrySendsTheHandshakeAgain) {
    VirtualRig rig;
    rig.host.language = Language::English;
    rig.host.answers = {NoticeButton::Retry};
    rig.StartRead();
    rig.clock.Advance(300ms);
    rig.Feed({kAck});
    rig.clock.Advance(500ms);
    EXPECT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::CheckConnection});
    EXPECT_TRUE(rig.host.outcomes.empty());
    EXPECT_NE(std::find(rig.host.log.begin(), rig.host.log.end(), "front read"),
              rig.host.log.end());
    rig.clock.Advance(100ms);
    EXPECT_EQ(rig.HandshakeTimes(), (std::vector{300ms, 900ms}));
    EXPECT_EQ(rig.transfer.Step(), TransferStep::WaitHandshakeAck);
    EXPECT_TRUE(rig.host.readPressed);
    EXPECT_FALSE(rig.host.mainEnabled);
}

// The ACK at 799 ms falls 1 ms before the handshake's countdown ends at 800 ms, so it counts. The
// password reply 400 ms later also falls inside the new countdown.
TEST(Supervision, ReplyJustInsideTheCountdownIsHandled) {
    VirtualRig rig;
    rig.StartRead();
    rig.clock.Advance(300ms + 499ms);
    rig.Feed({kAck});
    rig.clock.Advance(400ms);
    rig.Feed({'P'});
    EXPECT_TRUE(rig.host.notices.empty());
    EXPECT_EQ(rig.transfer.Step(), TransferStep::WaitReadyAck);
}

// The request goes out at 300 ms. Half a block arrives at 500 ms and the rest at 700 ms. The ACK
// sent for it does not restart the countdown, which still ends at 800 ms: nothing at 799 ms, the
// prompt at 800 ms.
TEST(Supervision, ArmingARunningCountdownKeepsItsStart) {
    VirtualRig rig;
    const Bytes reply = BlockReply(1);
    rig.ReachBlocks();  // the first request goes out at 300 ms
    rig.clock.Advance(200ms);
    rig.Feed(Bytes(reply.begin(), reply.begin() + 30));
    rig.clock.Advance(200ms);
    rig.Feed(Bytes(reply.begin() + 30, reply.end()));
    EXPECT_EQ(rig.LastSent(), "06");  // the split block was acknowledged...
    rig.clock.Advance(99ms);
    EXPECT_TRUE(rig.host.notices.empty());
    rig.clock.Advance(1ms);  // ...but the countdown still ran from the request
    EXPECT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::CheckConnection});
}

// One block plus its ACK puts read progress at 2. After the prompt and Retry, both progress bars
// are back at 0, with their maxima of 16 and 50.
TEST(Supervision, RetryAfterAMissingReplyRestartsWithProgressAtZero) {
    VirtualRig rig;
    rig.host.answers = {NoticeButton::Retry};
    rig.ReachBlocks();
    rig.Feed(BlockReply(1));
    rig.Feed({kAck});
    EXPECT_EQ(rig.host.progress[TransferDirection::Read].first, 2);
    rig.clock.Advance(500ms);
    EXPECT_EQ(rig.host.progress[TransferDirection::Read], std::make_pair(0, 16));
    EXPECT_EQ(rig.host.progress[TransferDirection::Write], std::make_pair(0, 50));
    rig.clock.Advance(100ms);
    EXPECT_EQ(rig.LastSent(), "50524F4752414D");
    // A restarted read fills the image from the start again.
    rig.Feed({kAck});
    rig.Feed({'P'});
    rig.Feed({kAck});
    EXPECT_EQ(rig.LastSent(), "52000040");
}

// The write end is supervised too: a radio that never answers 'F' ends in the prompt.
TEST(Supervision, MissingFinishAfterTheWriteEndPrompts) {
    // After the handshake ACK, the 'P' and 50 ACKs, the last send is the write's end message. With
    // no 'F' within 500 ms the prompt opens, and the empty answer list gives up.
    VirtualRig rig;
    rig.StartWrite();
    rig.clock.Advance(300ms);
    rig.Feed({kAck});
    rig.Feed({'P'});
    for (int i = 0; i < 50; ++i) {
        rig.Feed({kAck});
    }
    ASSERT_EQ(rig.LastSent().substr(0, 2), "45");
    EXPECT_EQ(rig.transfer.Step(), TransferStep::WaitFinish);
    rig.clock.Advance(500ms);
    EXPECT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::CheckConnection});
    EXPECT_TRUE(rig.host.mainEnabled);
    EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::GaveUp});
}

// A restart that cannot open the port again ends the transfer instead of leaving the main
// window disabled with nothing running.
TEST(Supervision, RestartWithoutAPortEndsAsGiveUp) {
    for (Language language : {Language::Chinese, Language::English}) {
        VirtualRig rig;
        rig.host.language = language;
        rig.host.answers = {NoticeButton::Retry};
        // The open made by StartRead succeeds and the restart's reopen fails. That happens in the
        // silent restart for Chinese and after Retry for English. Either way exactly one handshake
        // goes out, and no timer is left pending.
        rig.port.failOpensFrom = language == Language::Chinese ? 2 : 2;
        rig.StartRead();
        rig.clock.Advance(800ms);
        const auto ids = rig.host.NoticeIds();
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.back(), NoticeId::PortError);
        EXPECT_EQ(rig.host.notices.back().text, "Error opening serial port");
        EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::PortFailed});
        EXPECT_TRUE(rig.host.mainEnabled);
        EXPECT_FALSE(rig.host.readPressed);
        rig.clock.Advance(2000ms);
        EXPECT_EQ(rig.HandshakeTimes().size(), 1u);
        EXPECT_EQ(rig.clock.Pending(), 0u);
    }
}

// Unlike the read above, not even a first handshake goes out: the failing open comes before the
// write's first send.
TEST(Supervision, WriteStartThatCannotReopenSendsNothing) {
    VirtualRig rig;
    rig.port.failOpensFrom = 2;
    rig.StartWrite();
    rig.clock.Advance(1000ms);
    EXPECT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::PortError});
    EXPECT_TRUE(rig.port.sent.empty());
    EXPECT_TRUE(rig.host.mainEnabled);
    EXPECT_EQ(rig.clock.Pending(), 0u);
}

// A plan the encoder rejects is never sent, not even in part.
TEST(Supervision, EncodingFailureSendsNoFrame) {
    // The encoder is probed first. If it accepts this frequency there is nothing to refuse, and
    // the test is skipped.
    ChannelPlan probe = StartupPlan();
    probe.Channels[0].RxFrequency = "12x.5";
    MemoryImage memory{};
    WriteImage image{};
    if (EncodeImage(probe, Language::Chinese, memory, image).ok) {
        GTEST_SKIP() << "the encoder in this build accepts every plan";
    }
    VirtualRig rig;
    rig.plan = probe;
    rig.StartWrite();
    rig.clock.Advance(300ms);
    rig.Feed({kAck});
    rig.Feed({'P'});
    rig.Feed({kAck});
    // No send starts with 'W', so not even the first part of a block frame went out.
    for (const auto& s : rig.port.sent) {
        EXPECT_NE(s.bytes[0], 'W') << Hex(s.bytes);
    }
    ASSERT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::EncodeFailed});
    EXPECT_FALSE(rig.host.notices[0].text.empty());
    EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::EncodeFailed});
    EXPECT_TRUE(rig.host.mainEnabled);
    EXPECT_FALSE(rig.port.IsOpen());
    // Two more seconds bring no second notice, so the refusal left no countdown running.
    rig.clock.Advance(2000ms);
    EXPECT_EQ(rig.host.notices.size(), 1u);
}

TEST(ReadRules, ControlRepliesCountOnlyAsSingleBytes) {
    VirtualRig rig;
    rig.StartRead();
    rig.clock.Advance(300ms);
    rig.Feed({kAck});
    const auto sends = rig.port.sent.size();
    // A reply that counts as a control reply must be a lone byte. 'P' followed by another byte
    // leaves the read waiting for its password reply.
    rig.Feed({'P', 0x00});  // 'P' with another byte does not advance a read
    rig.Feed({'F'});        // 'F' outside WaitFinish is ignored
    EXPECT_EQ(rig.port.sent.size(), sends);
    EXPECT_EQ(rig.transfer.Step(), TransferStep::WaitPasswordReply);
}

TEST(ReadRules, BlockRepliesAreStoredInArrivalOrderWhateverTheirHeader) {
    VirtualRig rig;
    rig.ReachBlocks();
    Bytes reply = BlockReply(0x11);
    // The reply names another address, yet its 64 data bytes go to the next slot in arrival order,
    // here offset 0. The last slot, at 0x3C0 (15 × 64), stays empty.
    reply[1] = 0x03;  // names another address
    rig.Feed(reply);
    EXPECT_EQ(rig.transfer.Memory()[0], 0x11);
    EXPECT_EQ(rig.transfer.Memory()[0x3C0], 0x00);
    Bytes notW = BlockReply(0x22);
    notW[0] = 'X';
    rig.Feed({kAck});
    // A 68-byte reply not starting with 'W' is dropped. Slot 0x40 stays zero, and the request sent
    // in answer to the ACK is still the last send.
    rig.Feed(notW);  // 68 bytes not starting with 'W' are ignored
    EXPECT_EQ(rig.transfer.Memory()[0x40], 0x00);
    EXPECT_EQ(rig.LastSent(), "52004040");
}

TEST(ReadRules, FullReadOnTheVirtualClockEndsInOrder) {
    VirtualRig rig;
    rig.ReachBlocks();
    for (int i = 0; i < 16; ++i) {
        rig.Feed(BlockReply(static_cast<std::uint8_t>(i)));
        rig.Feed({kAck});
    }
    // A seventeenth block would fall outside the image: it is left unanswered.
    const auto sends = rig.port.sent.size();
    EXPECT_EQ(rig.LastSent(), "45");
    rig.Feed(BlockReply(0x77));
    EXPECT_EQ(rig.port.sent.size(), sends);
    // 'F' counts as the finish even as the first byte of a 3-byte chunk.
    rig.Feed({'F', 0x00, 0x00});  // 'F' at the start of a longer chunk completes
    EXPECT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::ReadSucceeded});
    EXPECT_EQ(rig.host.notices[0].text, "读取成功！");
    const std::vector<std::string> tail(rig.host.log.end() - 6, rig.host.log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"enable", "notice 读取成功！", "enabling rules",
                                              "release read", "decoded", "ended"}));
    // Block i was filled with i, and the sixteenth, i = 15, lands at 15 × 64 = 0x3C0.
    EXPECT_EQ(rig.transfer.Memory()[0x3C0], 15);
    EXPECT_EQ(rig.transfer.Step(), TransferStep::Finished);
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_FALSE(rig.transfer.SupervisionArmed());
}

TEST(WriteRules, OnlyTheFirstByteCountsAndProgressStopsAtFifty) {
    VirtualRig rig;
    rig.host.language = Language::English;
    // The plan is converted to its English form first, to match the English host.
    ConvertToEnglish(rig.plan, ConversionVariant::Dialog);
    rig.StartWrite();
    rig.clock.Advance(300ms);
    // Only the first byte of each reply counts: the trailing bytes on this ACK and on the 'P'
    // change nothing.
    rig.Feed({kAck, 0x55, 0x55});
    rig.Feed({'P', 0x01});
    for (int i = 0; i < 50; ++i) {
        rig.Feed({kAck, 0x00});
        if (i < 49) {
            // After ACK number i (from 0), write progress is i + 3, capped at 50. So the first ACK
            // gives 3, and i = 47 already reaches 50. The last ACK is not checked, since success
            // resets the bar to 0.
            EXPECT_EQ(rig.host.progress[TransferDirection::Write].first, std::min(i + 3, 50));
        }
    }
    rig.Feed({'F', 'F'});
    EXPECT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::WriteSucceeded});
    EXPECT_EQ(rig.host.notices[0].text, "Write Succeed!");
    EXPECT_EQ(rig.host.progress[TransferDirection::Write], std::make_pair(0, 50));
    EXPECT_FALSE(rig.host.writePressed);
    EXPECT_TRUE(rig.host.mainEnabled);
}

}  // namespace
}  // namespace fw
