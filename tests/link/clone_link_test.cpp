// Whole transfers through the real serial port on a pseudo-terminal, against the radio
// simulator running as its own process.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/link_rig.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

using test::Bytes;
using test::Hex;
using test::LinkRig;
using test::RadioSimProcess;

// The handshake message in hex. It is the first message of every transfer, so counting it counts
// the restarts.
const std::string kHandshake = "50524F4752414D";

struct Frame {
    int address;
    int length;
};

// The 49 frames of a write, in order.
std::vector<Frame> FrameTable() {
    std::vector<Frame> frames;
    // The runs are cut into 16-byte frames. 0x000-0x17F gives 24 frames. 0x1B8-0x1F7 gives 4
    // frames plus one 8-byte frame at 0x1F8. 0x200-0x33F gives 20 frames. In all 24 + 5 + 20 = 49.
    const std::vector<std::pair<int, int>> runs{{0x000, 0x180}, {0x1B8, 0x1F8}, {0x200, 0x340}};
    for (auto [from, to] : runs) {
        for (int a = from; a < to; a += 16) {
            frames.push_back({a, 16});
        }
        if (to == 0x1F8) {
            frames.push_back({0x1F8, 8});
        }
    }
    return frames;
}

// Matches FrameTable's runs, with 0x1F8-0x1FF covered by the 8-byte frame.
bool Written(int address) {
    return address < 0x180 || (address >= 0x1B8 && address < 0x340);
}

std::vector<std::string> HexAll(const std::vector<Bytes>& chunks) {
    std::vector<std::string> out;
    for (const auto& c : chunks) {
        out.push_back(Hex(c));
    }
    return out;
}

// Counts the chunks whose whole hex text equals hex.
std::size_t Count(const std::vector<Bytes>& chunks, const std::string& hex) {
    const auto all = HexAll(chunks);
    return static_cast<std::size_t>(std::count(all.begin(), all.end(), hex));
}

class CloneLink : public ::testing::Test {
  protected:
    // Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. A failed
    // start still lets the test carry on and fail on the link.
    std::unique_ptr<RadioSimProcess> StartSim(std::vector<std::string> args) {
        auto sim = std::make_unique<RadioSimProcess>(args);
        EXPECT_TRUE(sim->Started()) << sim->Error();
        return sim;
    }
    test::TempDir dir;
};

TEST_F(CloneLink, FullReadByteForByte) {
    const auto image = test::PatternImage(1);
    test::WriteBytes(dir.Path("radio.img"), image);
    auto sim = StartSim({"--no-pace", "--image", dir.Path("radio.img")});
    LinkRig rig(sim->Path());
    ASSERT_TRUE(rig.StartRead());
    ASSERT_TRUE(rig.RunToEnd());

    // The expected messages are the handshake, a 13-byte password message that is all 0xFF (26 hex
    // digits) when no password is set, and an ACK. Then come an 'R' request and an ACK for each of
    // the 16 blocks, and finally the closing 45.
    std::vector<std::string> expected{kHandshake, std::string(26, 'F'), "06"};
    for (int block = 0; block < 16; ++block) {
        // Block b asks for 0x40 bytes at b * 0x40, with b >> 2 as the high address byte and (b &
        // 3) * 0x40 as the low byte. For example, block 5 gives 52 01 40 40.
        expected.push_back(Hex({'R', static_cast<std::uint8_t>(block >> 2),
                                static_cast<std::uint8_t>((block & 3) * 0x40), 0x40}));
        expected.push_back("06");
    }
    expected.push_back("45");
    EXPECT_EQ(HexAll(rig.sent), expected);
    // The simulator's image must come back byte for byte.
    EXPECT_TRUE(std::equal(image.begin(), image.end(), rig.transfer.Memory().begin()));
    EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::Succeeded});
    EXPECT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::ReadSucceeded});
    EXPECT_EQ(rig.host.progress[TransferDirection::Read], std::make_pair(0, 16));
    EXPECT_FALSE(rig.host.readPressed);
    EXPECT_TRUE(rig.host.mainEnabled);
    EXPECT_FALSE(rig.comm.IsOpen());
    EXPECT_EQ(rig.host.planDecodedRuns, 1);
}

TEST_F(CloneLink, FullWriteByteForByte) {
    const auto base = test::PatternImage(2);
    test::WriteBytes(dir.Path("radio.img"), base);
    auto sim = StartSim({"--no-pace", "--image", dir.Path("radio.img"), "--save",
                         dir.Path("saved.img"), "--password", "12"});
    LinkRig rig(sim->Path());
    rig.host.writePassword = "12";
    ASSERT_TRUE(rig.StartWrite());
    ASSERT_TRUE(rig.RunToEnd());
    ASSERT_EQ(rig.host.outcomes, std::vector{TransferOutcome::Succeeded});

    const auto& image = rig.transfer.WriteImageBytes();
    const auto frames = FrameTable();
    ASSERT_EQ(frames.size(), 49u);
    // The messages sent are the handshake, the password message and the ACK, then 49 data frames,
    // then one end frame.
    ASSERT_EQ(rig.sent.size(), 3 + 49 + 1u);
    EXPECT_EQ(Hex(rig.sent[0]), kHandshake);
    // The password 12 is at the start of the 13-byte message, and the remaining bytes are 0xFF.
    EXPECT_EQ(Hex(rig.sent[1]), "3132FFFFFFFFFFFFFFFFFFFFFF");
    EXPECT_EQ(Hex(rig.sent[2]), "06");
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto [address, length] = frames[i];
        // Each data frame is 'W', the high and low address bytes, the length, then that many bytes
        // of the write image from that address.
        Bytes frame(4 + static_cast<std::size_t>(length));
        frame[0] = 'W';
        frame[1] = static_cast<std::uint8_t>(address >> 8);
        frame[2] = static_cast<std::uint8_t>(address & 0xFF);
        frame[3] = static_cast<std::uint8_t>(length);
        std::copy_n(image.begin() + address, length, frame.begin() + 4);
        EXPECT_EQ(Hex(rig.sent[3 + i]), Hex(frame)) << "frame " << i + 1;
    }
    // The end frame copies the last data frame, which is 16 bytes at 0x330, with 'E' in place of
    // 'W'. That makes 20 bytes.
    Bytes end = rig.sent[3 + 48];
    end[0] = 'E';
    EXPECT_EQ(Hex(rig.sent.back()), Hex(end));
    EXPECT_EQ(rig.sent.back().size(), 20u);

    const auto saved = test::ReadBytes(dir.Path("saved.img"));
    ASSERT_EQ(saved.size(), 1024u);
    // The saved radio memory must hold the write image at written addresses and the old base
    // everywhere else.
    for (int a = 0; a < 1024; ++a) {
        EXPECT_EQ(saved[a], Written(a) ? image[a] : base[a]) << "address " << a;
    }
    EXPECT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::WriteSucceeded});
    EXPECT_EQ(rig.host.progress[TransferDirection::Write], std::make_pair(0, 50));
    EXPECT_FALSE(rig.host.writePressed);
    EXPECT_TRUE(rig.host.mainEnabled);
    EXPECT_FALSE(rig.comm.IsOpen());
}

// The password message carries a new password only with the change box ticked; the radio
// then answers to the new one.
TEST_F(CloneLink, PasswordMessageAndPasswordChange) {
    struct Case {
        bool change;
        std::string message;
        std::string passwordAfter;
    };
    // Only with the box ticked does the new password 1234 appear in the message, followed by a
    // last byte of 01. Otherwise that part stays 0xFF.
    const std::vector<Case> cases{{true, "3132FFFFFFFF31323334FFFF01", "1234"},
                                  {false, "3132FFFFFFFFFFFFFFFFFFFFFF", "12"}};
    for (const auto& c : cases) {
        auto sim = StartSim({"--no-pace", "--password", "12"});
        {
            LinkRig rig(sim->Path());
            rig.host.writePassword = "12";
            rig.host.newPassword = "1234";
            rig.host.changePassword = c.change;
            ASSERT_TRUE(rig.StartWrite());
            ASSERT_TRUE(rig.RunToEnd());
            EXPECT_EQ(Hex(rig.sent.at(1)), c.message);
            EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::Succeeded});
        }
        LinkRig reader(sim->Path());
        reader.host.readPassword = c.passwordAfter;
        ASSERT_TRUE(reader.StartRead());
        ASSERT_TRUE(reader.RunToEnd());
        EXPECT_EQ(reader.host.outcomes, std::vector{TransferOutcome::Succeeded}) << c.change;
    }
}

// A block reply split 30 + 38 is stored as one; 67 + 1 is never acknowledged.
TEST_F(CloneLink, SplitBlockReplies) {
    const auto image = test::PatternImage(3);
    test::WriteBytes(dir.Path("radio.img"), image);
    {
        auto sim = StartSim({"--no-pace", "--image", dir.Path("radio.img"), "--split", "30,38"});
        LinkRig rig(sim->Path());
        ASSERT_TRUE(rig.StartRead());
        ASSERT_TRUE(rig.RunToEnd());
        EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::Succeeded});
        EXPECT_TRUE(std::equal(image.begin(), image.end(), rig.transfer.Memory().begin()));
        // The check requires 16 chunks of exactly 30 bytes received, one per block, which shows
        // the replies really were split.
        EXPECT_EQ(std::count_if(rig.received.begin(), rig.received.end(),
                                [](const Bytes& c) { return c.size() == 30; }),
                  16);
    }
    {
        auto sim = StartSim({"--no-pace", "--image", dir.Path("radio.img"), "--split", "67,1"});
        LinkRig rig(sim->Path());
        ASSERT_TRUE(rig.StartRead());
        ASSERT_TRUE(rig.RunToEnd());
        EXPECT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::CheckConnection});
        EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::GaveUp});
        // handshake, password, ACK to 'P', the first request, and nothing after it
        ASSERT_EQ(rig.sent.size(), 4u);
        // This is the first block request, 'R' 00 00 40. The 67 bytes that arrive before the last
        // byte are never acknowledged.
        EXPECT_EQ(Hex(rig.sent.back()), "52000040");
    }
}

TEST_F(CloneLink, WrongPasswordInEachLanguage) {
    struct Case {
        Language language;
        NoticeId notice;
        TransferDirection dialogShown;
    };
    // In Chinese a wrong password gives its own notice and shows the read dialog again. In English
    // it gives the connection notice and shows no dialog.
    const std::vector<Case> cases{
        {Language::Chinese, NoticeId::WrongPassword, TransferDirection::Read},
        {Language::English, NoticeId::CheckConnection, TransferDirection::None}};
    for (const auto& c : cases) {
        auto sim = StartSim({"--no-pace", "--password", "9"});
        LinkRig rig(sim->Path());
        rig.host.language = c.language;
        rig.host.readPassword = "8";
        ASSERT_TRUE(rig.StartRead());
        ASSERT_TRUE(rig.RunToEnd());
        EXPECT_EQ(rig.host.NoticeIds(), std::vector{c.notice});
        EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::PasswordRejected});
        EXPECT_EQ(rig.host.shownDialog, c.dialogShown);
        EXPECT_TRUE(rig.host.mainEnabled);
        EXPECT_FALSE(rig.comm.IsOpen());
    }
}

TEST_F(CloneLink, SilentRadioInEachLanguage) {
    struct Case {
        Language language;
        std::size_t handshakes;
    };
    // A Chinese run sends the handshake once more than an English run before giving up.
    for (const auto& c : std::vector<Case>{{Language::Chinese, 2}, {Language::English, 1}}) {
        auto sim = StartSim({"--no-pace", "--silent"});
        LinkRig rig(sim->Path());
        rig.host.language = c.language;
        const auto start = test::RadioSimProcess::Clock::now();
        ASSERT_TRUE(rig.StartRead());
        ASSERT_TRUE(rig.RunToEnd());
        const auto took = test::RadioSimProcess::Clock::now() - start;
        EXPECT_EQ(Count(rig.sent, kHandshake), c.handshakes);
        EXPECT_EQ(rig.sent.size(), c.handshakes);
        EXPECT_EQ(rig.host.NoticeIds(), std::vector{NoticeId::CheckConnection});
        EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::GaveUp});
        // 300 ms, 500 ms, and for the silent restart another 100 + 500 ms
        EXPECT_GE(took, std::chrono::milliseconds(c.handshakes == 2 ? 1400 : 800));
    }
}

TEST_F(CloneLink, RetryInTheMiddleOfAWriteStartsFromTheHandshake) {
    // Reply 20 is the radio's ACK to the 17th data frame (replies 1 to 3 answer the handshake,
    // the password and the ACK to 'P').
    auto sim = StartSim({"--no-pace", "--drop-reply", "20", "--save", dir.Path("saved.img")});
    LinkRig rig(sim->Path());
    rig.host.answers = {NoticeButton::Retry};
    int progressAtPrompt = -1;
    // Records the write progress at the moment the connection notice appears.
    rig.host.duringNotice = [&](const Notice& notice) {
        if (notice.id == NoticeId::CheckConnection)
            progressAtPrompt = rig.host.progress[TransferDirection::Write].first;
    };
    ASSERT_TRUE(rig.StartWrite());
    ASSERT_TRUE(rig.RunToEnd());
    EXPECT_EQ(rig.host.NoticeIds(),
              (std::vector{NoticeId::CheckConnection, NoticeId::WriteSucceeded}));
    EXPECT_EQ(rig.host.outcomes, std::vector{TransferOutcome::Succeeded});
    EXPECT_EQ(progressAtPrompt, 19);  // password, 'P' and 17 frames
    EXPECT_EQ(Count(rig.sent, kHandshake), 2u);
    // After the restart: the whole write again, its progress from 0.
    const auto second = std::find_if(rig.sent.begin() + 1, rig.sent.end(),
                                     [](const Bytes& b) { return Hex(b) == kHandshake; });
    // From that handshake to the end come the handshake, the password and the ACK, 49 frames and
    // the end frame: 53 messages.
    EXPECT_EQ(rig.sent.end() - second, 1 + 2 + 49 + 1);
    const auto& history = rig.host.writeProgressHistory;
    // Searching from the second entry finds where progress fell back to 0 after the restart. From
    // there it must climb 0, 1, 2.
    const auto reset = std::find(history.begin() + 1, history.end(), 0);
    ASSERT_NE(reset, history.end());
    EXPECT_EQ(std::vector<int>(reset, reset + 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(test::ReadBytes(dir.Path("saved.img")).size(), 1024u);
}

TEST_F(CloneLink, LineClosedInTheMiddleOfARead) {
    struct Case {
        NoticeButton answer;
        std::vector<NoticeId> notices;
        TransferOutcome outcome;
    };
    // Cancel gives up. Retry finds the line still closed and ends with a port error.
    const std::vector<Case> cases{
        {NoticeButton::Cancel, {NoticeId::CheckConnection}, TransferOutcome::GaveUp},
        {NoticeButton::Retry,
         {NoticeId::CheckConnection, NoticeId::PortError},
         TransferOutcome::PortFailed}};
    for (const auto& c : cases) {
        // The simulator closes the line partway through the read.
        auto sim = StartSim({"--no-pace", "--hangup-after", "8"});
        LinkRig rig(sim->Path());
        rig.host.answers = {c.answer};
        ASSERT_TRUE(rig.StartRead());
        ASSERT_TRUE(rig.RunToEnd());
        EXPECT_EQ(rig.host.NoticeIds(), c.notices);
        EXPECT_EQ(rig.host.outcomes, std::vector{c.outcome});
        EXPECT_GE(rig.hangups, 1);
        EXPECT_TRUE(rig.host.mainEnabled);
        EXPECT_FALSE(rig.comm.IsOpen());
        EXPECT_TRUE(sim->Stop());  // the simulator itself did not crash
    }
}

}  // namespace
}  // namespace fw
