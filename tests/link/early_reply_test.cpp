// Replies that arrive while the transfer is still waiting to send its handshake (the 300 ms
// after a start, the 100 ms after a restart) are handled after the handshake, as they would be
// behind a blocking wait: they can never move the transfer on before the radio was asked.
#include <gtest/gtest.h>

#include "link/clone_transfer.h"
#include "support/transfer_fakes.h"

namespace fw {
namespace {

using namespace std::chrono_literals;
using test::Bytes;
using test::Hex;

constexpr char kHandshakeHex[] = "50524F4752414D";

struct Rig : test::VirtualRig {
    std::vector<std::string> SentHex() const {
        std::vector<std::string> out;
        for (const auto& s : port.sent)
            out.push_back(Hex(s.bytes));
        return out;
    }
};

TEST(EarlyReply, AnAckDuringTheStartWaitIsHandledAfterTheHandshake) {
    Rig rig;
    rig.port.OpenPort();
    rig.transfer.StartRead();
    rig.clock.Advance(100ms);
    rig.Feed({0x06});
    EXPECT_TRUE(rig.port.sent.empty()) << "nothing may be sent before the handshake";
    EXPECT_EQ(rig.transfer.Step(), TransferStep::WaitHandshakeAck);

    rig.clock.Advance(200ms);
    const auto sent = rig.SentHex();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], kHandshakeHex);
    EXPECT_EQ(sent[1].size(), 26u);  // the password message follows the handshake
    EXPECT_EQ(rig.transfer.Step(), TransferStep::WaitPasswordReply);
}

// The fuzzer's case: a late ACK during the restart wait used to start the password exchange
// before the restart's handshake, which then went out in the middle of the block requests.
TEST(EarlyReply, RepliesDuringTheRestartWaitNeverOvertakeTheHandshake) {
    Rig rig;
    rig.host.answers = {NoticeButton::Retry};
    rig.port.OpenPort();
    rig.transfer.StartRead();
    rig.clock.Advance(300ms);
    rig.Feed({0x06});
    rig.Feed({'P'});
    rig.Feed({0x06});          // first block requested
    rig.clock.Advance(500ms);  // silence: the prompt, answered Retry
    ASSERT_EQ(rig.host.notices.size(), 1u);
    const size_t before = rig.port.sent.size();
    rig.Feed({0x06});  // late, inside the 100 ms before the new handshake
    EXPECT_EQ(rig.port.sent.size(), before);

    rig.clock.Advance(100ms);
    const auto sent = rig.SentHex();
    ASSERT_GE(sent.size(), before + 2);
    EXPECT_EQ(sent[before], kHandshakeHex);
    EXPECT_EQ(rig.transfer.Step(), TransferStep::WaitPasswordReply);
    // The rest of the read runs normally and asks for exactly 16 blocks after the handshake.
    rig.Feed({'P'});
    rig.Feed({0x06});
    for (int i = 0; i < 16; ++i) {
        Bytes block(68, static_cast<std::uint8_t>(i));
        block[0] = 'W';
        rig.Feed(block);
        rig.Feed({0x06});
    }
    int requests = 0;
    for (size_t i = before; i < rig.port.sent.size(); ++i)
        requests += rig.port.sent[i].bytes.size() == 4 && rig.port.sent[i].bytes[0] == 'R';
    EXPECT_EQ(requests, 16);
    EXPECT_EQ(rig.SentHex().back(), "45");
}

TEST(EarlyReply, ChunksOfAnEndedTransferAreNotCarriedIntoTheNextStart) {
    Rig rig;
    rig.port.OpenPort();
    rig.transfer.StartRead();
    rig.Feed({0x06});          // deferred behind the handshake of this start
    rig.transfer.StartRead();  // started again before the wait ran out
    rig.clock.Advance(300ms);
    const auto sent = rig.SentHex();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], kHandshakeHex);
}

// A prompt is modal, but replies keep arriving while it is open. When one of them ends the
// transfer, the answer to the prompt no longer applies.
struct EndedDuringPrompt {
    const char* name;
    Language language;
    bool write;
    NoticeButton answer;
    NoticeId endingNotice;
    TransferOutcome outcome;
};

class PromptAfterEnd : public ::testing::TestWithParam<EndedDuringPrompt> {};

TEST_P(PromptAfterEnd, TheAnswerStartsNothingAgain) {
    const EndedDuringPrompt& c = GetParam();
    Rig rig;
    rig.host.language = c.language;
    rig.host.answers = {c.answer};
    // A write whose plan the encoder refuses; a read that is waiting for its 'F'.
    rig.plan.Channels[0].RxFrequency = "145.00000";
    rig.plan.Channels[0].TxFrequency = "not a frequency";
    rig.port.OpenPort();
    if (c.write) {
        rig.transfer.StartWrite();
        rig.clock.Advance(300ms);
        rig.Feed({0x06});
        rig.host.duringNotice = [&rig](const Notice& n) {
            if (n.id == NoticeId::CheckConnection)
                rig.Feed({'P'});  // late: the encoder refuses the plan and the write ends
        };
    } else {
        rig.transfer.StartRead();
        rig.clock.Advance(300ms);
        rig.Feed({0x06});
        rig.Feed({'P'});
        rig.Feed({0x06});
        for (int i = 0; i < 16; ++i) {
            Bytes block(68, 0x11);
            block[0] = 'W';
            rig.Feed(block);
            rig.Feed({0x06});
        }
        rig.host.duringNotice = [&rig](const Notice& n) {
            if (n.id == NoticeId::CheckConnection)
                rig.Feed({'F'});  // late: the read completes
        };
    }
    const size_t sentBefore = rig.port.sent.size();
    rig.clock.Advance(500ms);  // silence: the prompt; the late reply ends the transfer in it
    rig.clock.Advance(2000ms);

    ASSERT_EQ(rig.host.outcomes, std::vector{c.outcome});
    // The write answers the late 'P' with its ACK before it encodes; nothing follows.
    const std::vector<std::string> sent = rig.SentHex();
    const std::vector<std::string> late(sent.begin() + sentBefore, sent.end());
    EXPECT_EQ(late, c.write ? std::vector<std::string>{"06"} : std::vector<std::string>{});
    EXPECT_FALSE(rig.port.IsOpen());
    EXPECT_FALSE(rig.transfer.SupervisionArmed());
    EXPECT_TRUE(rig.host.mainEnabled);
    EXPECT_FALSE(rig.host.readPressed || rig.host.writePressed);
    const auto ids = rig.host.NoticeIds();
    EXPECT_EQ(ids.back(), c.endingNotice);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PromptAfterEnd,
    ::testing::Values(
        EndedDuringPrompt{"EnglishWriteRefusedRetry", Language::English, true, NoticeButton::Retry,
                          NoticeId::EncodeFailed, TransferOutcome::EncodeFailed},
        EndedDuringPrompt{"EnglishReadFinishedRetry", Language::English, false, NoticeButton::Retry,
                          NoticeId::ReadSucceeded, TransferOutcome::Succeeded},
        EndedDuringPrompt{"ChineseReadFinishedCancel", Language::Chinese, false,
                          NoticeButton::Cancel, NoticeId::ReadSucceeded,
                          TransferOutcome::Succeeded},
        EndedDuringPrompt{"ChineseReadFinishedRetry", Language::Chinese, false, NoticeButton::Retry,
                          NoticeId::ReadSucceeded, TransferOutcome::Succeeded}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fw
