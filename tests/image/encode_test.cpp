/*
 * Checks the bytes EncodeImage writes for a ChannelPlan. The tests cover start-up defaults,
 * channel record bit fields, the scan mask, how texts are padded, cut or mapped to bytes, and the
 * rule that a failed encode reports a message and leaves the target image as it was. Some output
 * bytes are copied from the last-read memory passed in. A text with no table row keeps whatever
 * the target already held, so tests set both of these inputs on purpose.
 */
#include <gtest/gtest.h>

#include "image/codec.h"
#include "image/codec_test_support.h"
#include "model/gbk.h"

namespace fw {
namespace {

using test::Bytes;
using test::Concat;
using test::Repeat;

// The target image starts zeroed. EXPECT_TRUE does not stop the test, so a failed encode is
// reported while later checks still run on the returned image.
WriteImage Encode(const ChannelPlan& plan, Language l = Language::Chinese,
                  const MemoryImage& lastRead = {}) {
    WriteImage out{};
    EncodeResult r = EncodeImage(plan, l, lastRead, out);
    EXPECT_TRUE(r.ok) << r.message;
    return out;
}

// Last-read bytes 0x169 to 0x16F hold their own addresses, so the expected 0x69 to 0x6F at those
// places show they are copied through unchanged. The same bytes are expected in both languages.
TEST(EncodeImage, StartupPlanGivesDefaultBytes) {
    for (Language l : {Language::Chinese, Language::English}) {
        ChannelPlan plan = test::PlanIn(l);
        MemoryImage lastRead{};
        for (size_t a = 0x169; a < 0x170; ++a)
            lastRead[a] = static_cast<uint8_t>(a);
        const WriteImage w = Encode(plan, l, lastRead);
        EXPECT_EQ(Bytes(w, 0x000, 16), Repeat(0xFF, 16));
        EXPECT_EQ(Bytes(w, 0x010, 256), Repeat(0xFF, 256));  // 16 blank channels
        EXPECT_EQ(Bytes(w, 0x110, 16),
                  Bytes({0, 0, 10, 0, 0, 1, 0, 10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
        EXPECT_EQ(Bytes(w, 0x120, 12), Concat(Bytes({0x30, 0x30, 0x30}), Repeat(0xFF, 9)));
        EXPECT_EQ(Bytes(w, 0x12C, 20),
                  Bytes({0, 0, 1, 0, 4, 0, 0, 0, 5, 0, 1, 0, 0, 0, 5, 1, 0, 0, 0, 0}));
        EXPECT_EQ(Bytes(w, 0x140, 16),
                  Concat(Bytes({0x32, 0x33, 0x38, 0x35, 0x39}), Repeat(0xFF, 11)));
        EXPECT_EQ(Bytes(w, 0x150, 16), Repeat(0xFF, 16));
        EXPECT_EQ(Bytes(w, 0x160, 32),
                  Bytes({0x00, 0xFF, 0x1F, 0x33, 0x01, 0x03, 0x00, 0x03, 0x00, 0x69, 0x6A,
                         0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0xFF, 0x00, 0x00, 0x90, 0x01, 0x00,
                         0x0A, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
        EXPECT_EQ(Bytes(w, 0x180, 0x38), Repeat(0, 0x38));  // never written
        EXPECT_EQ(Bytes(w, 0x1B8, 8), Bytes({0x52, 0x35, 0x31, 0x30, 0x34, 0x01, 0xF8, 0xFF}));
        EXPECT_EQ(Bytes(w, 0x1C0, 64), Repeat(0xFF, 64));
        EXPECT_EQ(Bytes(w, 0x200, 0x140), Repeat(0xFF, 0x140));
    }
}

// Each case compares channel 1's record at 0x010. Frequencies are stored last digit pair first, so
// 145.50000 becomes 00 00 55 14. Byte 13 gets 0x20 for high power and 0x10 for wide. Byte 14 gets
// 0x10 when TX is blank and bit 0 for PTT ID, which gives 0xB0, 0xA1 and 0xB1. Byte 15 is copied
// from last-read 0x01F.
TEST(EncodeImage, ChannelRecords) {
    struct Case {
        const char* name;
        const char* tx;
        bool high, wide, encryption, pttId;
        std::vector<uint8_t> record;  // 15 bytes; byte 15 comes from the last read
    };
    const Case cases[] = {
        {"example", "", true, false, false, false,
         Bytes({0x00, 0x25, 0x51, 0x43, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x2F,
                0xB0})},
        {"ptt id with tx", "145.50000", false, true, true, true,
         Bytes({0x00, 0x25, 0x51, 0x43, 0x00, 0x00, 0x55, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x1F,
                0xA1})},
        {"blank tx is a single blank", " ", false, false, false, true,
         Bytes({0x00, 0x25, 0x51, 0x43, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x0F,
                0xB1})},
    };
    for (Language l : {Language::Chinese, Language::English}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            ChannelPlan plan = test::PlanIn(l);
            test::FillChannel(plan.Channels[0], l, "435.12500", c.tx, "", "", c.high, c.wide, false,
                              c.encryption, c.pttId);
            // The no-tone text in both tone columns encodes as 0xFF 0xFF in bytes 8 to 11.
            plan.Channels[0].RxTone = plan.Channels[0].TxTone = NoToneText(l);
            MemoryImage lastRead{};
            lastRead[0x01F] = 0x5A;
            const WriteImage w = Encode(plan, l, lastRead);
            EXPECT_EQ(Bytes(w, 0x010, 16), Concat(c.record, {0x5A}));
        }
    }
}

// Empty PTT ID text is not "Off", so byte 14 bit 0 is set (0xA1). Channel 16 starts at 0x100, so
// 0x108 to 0x10F are its bytes 8 to 15: tones, no encryption, 0x3F for high and wide, and byte 15
// zero from the empty last read.
TEST(EncodeImage, PttIdIsOnForAnyTextButOff) {
    ChannelPlan plan = StartupPlan();
    test::FillChannel(plan.Channels[15], Language::Chinese, "435.12500", "435.12500", "67.0",
                      "D023I", true, true, true, false, false);
    plan.Channels[15].PttId = "";
    const WriteImage w = Encode(plan);
    EXPECT_EQ(Bytes(w, 0x108, 8), Bytes({0x9E, 0x02, 0x13, 0xA8, 0x00, 0x3F, 0xA1, 0x00}));
    EXPECT_EQ(w[0x17F], 0x80);  // channel 16 scans
}

// Channels 1, 8 and 9 scan, and blank channel 4 carries only a scan text. That gives 0x17E = 0x89
// (bits 0, 3 and 7) and 0x17F = 0x01 for channel 9.
TEST(EncodeImage, ScanMaskAndTextFields) {
    ChannelPlan plan = StartupPlan();
    for (int i : {0, 7, 8}) {
        test::FillChannel(plan.Channels[i], Language::Chinese, "145.00000", "", "", "", true, true,
                          true, false, false);
    }
    plan.Channels[3].ScanAdd = Gbk("有");  // blank channels hold no record but may hold a mark
    auto& f = plan.Features(Language::Chinese);
    f.TimeOutTimer = "600";
    f.EmbeddedMessage1 = std::string(20, 'M');
    f.EmbeddedMessage2 = " ";
    f.EndOfTxCode = std::string(20, '9');  // too long: cut at the field
    plan.Dtmf.AutodialMemory[0] = "123";
    plan.Dtmf.AutodialMemory[1] = " ";
    plan.Dtmf.IdCode = "12345678901";
    plan.Dtmf.StunCode = "12345";

    WriteImage w{};
    w.fill(0xEE);  // bytes a previous encoding left
    ASSERT_TRUE(EncodeImage(plan, Language::Chinese, {}, w).ok);
    EXPECT_EQ(w[0x17E], 0x89);
    EXPECT_EQ(w[0x17F], 0x01);
    // The time-out text "600" is stored as 40.
    EXPECT_EQ(w[0x130], 40);
    EXPECT_EQ(Bytes(w, 0x300, 32), Concat(Repeat('M', 20), Repeat(0xFF, 12)));
    EXPECT_EQ(Bytes(w, 0x320, 32), Repeat(0xFF, 32));  // a single blank is empty in Chinese
    // Twenty nines are cut to the 16-byte field at 0x150, and 0x160 still holds its own value, not
    // overflow.
    EXPECT_EQ(Bytes(w, 0x150, 16), Repeat('9', 16));
    EXPECT_EQ(w[0x160], 0x00);
    // Autodial slot 0 is padded with blanks (0x20) to 16 bytes. A slot holding a single blank
    // becomes all 0xFF.
    EXPECT_EQ(Bytes(w, 0x200, 16), Concat(Bytes({0x31, 0x32, 0x33}), Repeat(0x20, 13)));
    EXPECT_EQ(Bytes(w, 0x210, 16), Repeat(0xFF, 16));
    // The 11-digit id code is cut to ten digits, and the remaining two of the 12 bytes are 0xFF.
    EXPECT_EQ(Bytes(w, 0x120, 12),
              Concat(Bytes({'1', '2', '3', '4', '5', '6', '7', '8', '9', '0'}), Repeat(0xFF, 2)));
    // The stun code goes to 0x1F0; the stun type byte is always 0xFF.
    EXPECT_EQ(Bytes(w, 0x1E0, 32),
              Concat(Concat(Repeat(0xFF, 16), Bytes({'1', '2', '3', '4', '5'})), Repeat(0xFF, 11)));

    // ResetDtmf gives the DTMF settings their English texts before the English encode, which must
    // succeed. In English a lone blank message is kept as 0x20, padded with 0xFF.
    plan.Features(Language::English).EmbeddedMessage2 = " ";
    ResetDtmf(plan.Dtmf, Language::English);
    WriteImage en{};
    ASSERT_TRUE(EncodeImage(plan, Language::English, {}, en).ok);
    EXPECT_EQ(Bytes(en, 0x320, 32), Concat({0x20}, Repeat(0xFF, 31)));
}

// The first encode writes 2 and 5 for "10" and "3". On the second encode, "7", "Off" and an
// English call-alert text match no row, so 0x110, 0x13B and the hand-set 0x118 keep their bytes,
// while the unmatched key text becomes 0xFF. The fresh encode shows the kept byte is just the
// image's prior content, 0.
TEST(EncodeImage, TextInNoRowLeavesThePreviousByte) {
    ChannelPlan plan = StartupPlan();
    plan.Dtmf.DtmfSpeed = "10";
    plan.Features(Language::Chinese).VoxDelayTime = "3";
    WriteImage w{};
    ASSERT_TRUE(EncodeImage(plan, Language::Chinese, {}, w).ok);
    EXPECT_EQ(w[0x110], 2);
    EXPECT_EQ(w[0x13B], 5);

    plan.Dtmf.DtmfSpeed = "7";
    plan.Features(Language::Chinese).VoxDelayTime = "Off";
    plan.Dtmf.CallAlert = "Normal";  // an English text in a Chinese plan
    plan.Features(Language::Chinese).Pf1Key = "Scan";
    w[0x118] = 0x02;
    ASSERT_TRUE(EncodeImage(plan, Language::Chinese, {}, w).ok);
    EXPECT_EQ(w[0x110], 2);
    EXPECT_EQ(w[0x13B], 5);
    EXPECT_EQ(w[0x118], 2);
    EXPECT_EQ(w[0x11D], 0xFF);  // keys have no "previous byte": any other text is no function

    WriteImage fresh{};
    ASSERT_TRUE(EncodeImage(plan, Language::Chinese, {}, fresh).ok);
    EXPECT_EQ(fresh[0x110], 0);
}

// Re-encoding over the first result with the same 0x77-filled last read changes no byte.
TEST(EncodeImage, TwoEncodingsGiveTheSameBytes) {
    ChannelPlan plan = StartupPlan();
    test::FillChannel(plan.Channels[4], Language::Chinese, "435.12500", "", "D754N", "100.0", true,
                      false, true, true, true);
    MemoryImage lastRead{};
    lastRead.fill(0x77);
    WriteImage first{}, second{};
    ASSERT_TRUE(EncodeImage(plan, Language::Chinese, lastRead, first).ok);
    second = first;
    ASSERT_TRUE(EncodeImage(plan, Language::Chinese, lastRead, second).ok);
    EXPECT_EQ(first, second);
}

// Each case breaks one text in an otherwise valid plan. The encode must fail with the expected
// message and leave every byte of the 0xA5-filled image unchanged. An empty squelch text also
// counts as not a number.
TEST(EncodeImage, TextThatIsNoNumberFailsAndLeavesTheImage) {
    struct Case {
        const char* message;
        void (*edit)(ChannelPlan&);
    };
    const Case cases[] = {
        {"Channel 3: RX frequency 'abc' is not a number",
         [](ChannelPlan& p) { p.Channels[2].RxFrequency = "abc"; }},
        {"Channel 1: TX frequency '1.2.3' is not a number",
         [](ChannelPlan& p) { p.Channels[0].TxFrequency = "1.2.3"; }},
        {"Channel 1: RX tone 'D12' is not a number",
         [](ChannelPlan& p) { p.Channels[0].RxTone = "D12"; }},
        {"Channel 1: TX tone '67.05' is not a number",
         [](ChannelPlan& p) { p.Channels[0].TxTone = "67.05"; }},
        {"First digit delay '105' is not a multiple of 10",
         [](ChannelPlan& p) { p.Dtmf.FirstDigitDelay = "105"; }},
        {"Time-out timer 'abc' is not a number",
         [](ChannelPlan& p) { p.Features(Language::Chinese).TimeOutTimer = "abc"; }},
        {"Squelch level '' is not a number",
         [](ChannelPlan& p) { p.Features(Language::Chinese).SquelchLevel = ""; }},
        {"Auto reset timer 'Off' is not a number",
         [](ChannelPlan& p) { p.Dtmf.AutoResetTimer = "Off"; }},
        {"D code assignment '\xE6\x97\xA0' is not a number",  // shown in UTF-8
         [](ChannelPlan& p) { p.Dtmf.DCodeAssignment = Gbk("无"); }},
        // Control bytes shown, not sent to the terminal; a huge text cut short.
        {"Channel 1: RX tone '\\x1B[2J\\x1B]0;owned\\x07' is not a number",
         [](ChannelPlan& p) { p.Channels[0].RxTone = "\x1B[2J\x1B]0;owned\x07"; }},
        {"Time-out timer 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' is "
         "not a "
         "number",
         [](ChannelPlan& p) {
             // This text is 10 << 20 bytes long, and the expected message quotes only its start,
             // followed by an ellipsis.
             p.Features(Language::Chinese).TimeOutTimer = std::string(10 << 20, 'x');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ChannelPlan plan = StartupPlan();
        test::FillChannel(plan.Channels[0], Language::Chinese, "435.12500", "", "67.0", "67.0",
                          true, true, true, false, false);
        // Copying channel 1 into channel 3 keeps channel 3 valid, so the RX frequency case is
        // reported as "Channel 3".
        plan.Channels[2] = plan.Channels[0];
        c.edit(plan);
        WriteImage w{};
        w.fill(0xA5);
        const WriteImage before = w;
        EncodeResult r = EncodeImage(plan, Language::Chinese, {}, w);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(w, before);
    }
}

}  // namespace
}  // namespace fw
