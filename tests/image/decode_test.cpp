/*
 * Builds radio memory images by hand and checks what DecodeImage puts into a ChannelPlan in each
 * language, plus one check that an encoded plan decodes back to itself. Each decode test starts
 * from an all-0xFF image and writes channel records, settings rows or texts at fixed addresses.
 * Plan fields are seeded beforehand with marker values, so fields the decoder leaves alone stay
 * visible after the call.
 */
#include <gtest/gtest.h>

#include "image/codec.h"
#include "image/codec_test_support.h"
#include "model/gbk.h"

namespace fw {
namespace {

// A radio memory with every byte 0xFF, as a radio that was never programmed holds.
MemoryImage EmptyRadio() {
    MemoryImage m;
    m.fill(0xFF);
    return m;
}

// Channel numbers are 1-based: channel 1 starts at 0x010 and each later channel 16 bytes on, so
// channel 4 starts at 0x040. Bytes not listed keep 0xFF.
void SetRecord(MemoryImage& m, int channel, std::initializer_list<int> bytes) {
    size_t a = 0x010 + 16 * static_cast<size_t>(channel - 1);
    for (int b : bytes)
        m[a++] = static_cast<uint8_t>(b);
}

// Channel 1's RX bytes 00 25 51 43, read from the last byte back as 43 51 25 00, give 435.12500,
// and its RX tone 0x029E (670) gives 67.0. The byte 13 values 0x2F, 0x0F and 0x1F decode as
// high/narrow, low/narrow and wide.
TEST(DecodeImage, ChannelRecords) {
    MemoryImage m = EmptyRadio();
    // 1: TX present but byte 14 bit 4 set; PTT ID on.
    SetRecord(m, 1,
              {0x00, 0x25, 0x51, 0x43, 0x00, 0x25, 0x51, 0x43, 0x9E, 0x02, 0x13, 0xA8, 0x02, 0x2F,
               0xB1, 0x00});
    // 2: blank marker with data behind it.
    SetRecord(m, 2,
              {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x25, 0x51, 0x43, 0x9E, 0x02, 0x13, 0xA8, 0x02, 0x3F,
               0xA1, 0x00});
    // 3: tone codes with no text, low power, narrow, PTT ID off, TX absent.
    SetRecord(m, 3,
              {0x00, 0x50, 0x45, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 0x00, 0x30, 0x00, 0x0F,
               0xA0, 0x00});
    // 4: top digit 0xA: shown blank, keeps the decoded flags.
    SetRecord(m, 4,
              {0x00, 0x00, 0x00, 0xA0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x1F,
               0xA0, 0x00});
    // This sets the scan bits of channels 1 to 4 only. Channel 4 still expects an empty scan text
    // below.
    m[0x17E] = 0x0F;

    for (Language l : {Language::Chinese, Language::English}) {
        const bool zh = l == Language::Chinese;
        ChannelPlan plan = StartupPlan();
        // Column 0 is skipped, and the test expects the channel number "1". Every other column
        // reads "old" afterwards only if the decoder did not touch it.
        for (auto& ch : plan.Channels) {
            for (int c = 1; c < kColumnCount; ++c)
                ch[c] = "old";
        }
        DecodeImage(m, l, plan);
        const ChannelEntry& c1 = plan.Channels[0];
        EXPECT_EQ(c1.ChannelNumber, "1");
        EXPECT_EQ(c1.RxFrequency, "435.12500");
        EXPECT_EQ(c1.TxFrequency, "");
        EXPECT_EQ(c1.RxTone, "67.0");
        EXPECT_EQ(c1.TxTone, "D023I");
        EXPECT_EQ(c1.SignallingMode, Gbk(zh ? "特殊信令" : "Encryption"));
        EXPECT_EQ(c1.TxPower, Gbk(zh ? "高" : "High"));
        EXPECT_EQ(c1.Bandwidth, Gbk(zh ? "窄带" : "Narrow"));
        EXPECT_EQ(c1.PttId, Gbk(zh ? "开" : "On"));
        EXPECT_EQ(c1.ScanAdd, Gbk(zh ? "有" : "Yes"));

        const ChannelEntry& c2 = plan.Channels[1];
        // The 0xFF RX marker empties every column of channel 2, even though the later bytes hold
        // tones and flags.
        for (int c = 1; c < kColumnCount; ++c)
            EXPECT_EQ(c2[c], "") << c;

        const ChannelEntry& c3 = plan.Channels[2];
        EXPECT_EQ(c3.RxFrequency, "144.55000");
        EXPECT_EQ(c3.TxFrequency, "");
        EXPECT_EQ(c3.RxTone, "old");  // 0x1234 and 0x3000 have no text
        EXPECT_EQ(c3.TxTone, "old");
        EXPECT_EQ(c3.TxPower, Gbk(zh ? "低" : "Low"));
        EXPECT_EQ(c3.PttId, Gbk(zh ? "关" : "Off"));
        EXPECT_EQ(c3.SignallingMode, Gbk(zh ? "正常信令" : "None"));

        // Channel 4's frequency and scan text come out empty, yet its 0xFFFF RX tone still decodes
        // to the no-tone text.
        const ChannelEntry& c4 = plan.Channels[3];
        EXPECT_EQ(c4.RxFrequency, "");
        EXPECT_EQ(c4.ScanAdd, "");
        EXPECT_EQ(c4.RxTone, NoToneText(l));
        EXPECT_EQ(c4.Bandwidth, Gbk(zh ? "宽带" : "Wide"));
        EXPECT_EQ(plan.Channels[4].ScanAdd, "");
    }
}

// Settings rows fill 0x110 to 0x13F. As one worked value, the first digit delay is kept in tens,
// so 25 at 0x112 decodes to "250".
TEST(DecodeImage, SettingsTextsAndOddBytes) {
    MemoryImage m = EmptyRadio();
    const uint8_t settings[] = {
        /*0x110*/ 3,
        2,
        25,
        9,
        5,
        0x07,
        0x2A,
        0,
        1,
        9,
        0x02,
        0xFF,
        0xFF,
        1,
        12,
        0xFF,
        /*0x120*/ '1',
        '2',
        '3',
        0xFF,
        '9',
        '9',
        '9',
        '9',
        '9',
        '9',
        0xFF,
        0xFF,
        7,
        0,
        0xFF,
        2,
        /*0x130*/ 40,
        0,
        2,
        0,
        9,
        1,
        0,
        2,
        1,
        1,
        0,
        5,
        1,
        1,
        0,
        0,
    };
    std::copy(std::begin(settings), std::end(settings), m.begin() + 0x110);
    // Autodial slot 0 at 0x200 holds "123", three blanks and then 0xFF. The text ends at the 0xFF
    // and the blanks are dropped, so the slot decodes to "123", and "12 34" after it is ignored.
    // Slot 1 at 0x210 stays 0xFF and decodes empty.
    const char* autodial =
        "123   \xFF"
        "12 34";
    std::copy(autodial, autodial + 12, m.begin() + 0x200);
    m[0x1E0] = '8';
    m[0x1E1] = '8';
    m[0x1E2] = '8';
    // The stun type is read from 0x1F1. Here 0 gives "TX Inhibit", while the all-0xFF radio in the
    // next test gives "TX/RX Inhibit".
    m[0x1F1] = 0;

    for (Language l : {Language::Chinese, Language::English}) {
        const bool zh = l == Language::Chinese;
        ChannelPlan plan = StartupPlan();
        auto& f = plan.Features(l);
        f.ScramblerActivation = true;         // byte 7: left alone
        f.BatterySave = true;                 // byte 1: on
        f.Beep = true;                        // byte 0: off
        f.VoxCancelOperation = false;         // byte 2: left alone
        f.VoxDelayTime = "keep";              // byte 5: "3"
        plan.Dtmf.StarHashToneTime = "keep";  // byte 9: left alone
        plan.Dtmf.Transpond = "keep";         // byte 9: left alone
        DecodeImage(m, l, plan);
        const DtmfSettings& d = plan.Dtmf;
        EXPECT_EQ(d.DtmfSpeed, "15");
        EXPECT_EQ(d.FirstDigitTime, "500");
        EXPECT_EQ(d.FirstDigitDelay, "250");
        EXPECT_EQ(d.StarHashToneTime, "keep");
        EXPECT_EQ(d.DCodeAssignment, "5");
        EXPECT_TRUE(d.DtmfSideTone);
        EXPECT_EQ(d.GroupCode, "*");
        EXPECT_EQ(d.AutoResetTimer, Gbk(zh ? "关" : "Off"));
        EXPECT_EQ(d.CallAlert, Gbk(zh ? "连续" : "Continuous"));
        EXPECT_EQ(d.Transpond, "keep");
        EXPECT_TRUE(d.ClearToTranspond);
        // The id code '1','2','3' ends at the 0xFF at 0x123, so the nines after it are not part of
        // it.
        EXPECT_EQ(d.IdCode, "123");
        EXPECT_EQ(d.StunCode, "888");
        EXPECT_EQ(d.StunType, "TX Inhibit");
        EXPECT_EQ(d.AutodialMemory[0], "123");
        EXPECT_EQ(d.AutodialMemory[1], "");
        EXPECT_EQ(f.Pf1Key, Gbk(zh ? "无" : "None"));  // byte 1 is no function
        EXPECT_EQ(f.Pf2Key, Gbk(zh ? "无" : "None"));
        EXPECT_TRUE(f.ScramblerActivation);
        EXPECT_FALSE(f.ScramblerBackup);
        EXPECT_EQ(f.VoiceAnnunciation, Gbk(zh ? "英文" : "English"));
        // Byte 40 at 0x130 decodes to "600", the same pair the encode test checks in the other
        // direction.
        EXPECT_EQ(f.TimeOutTimer, "600");
        EXPECT_EQ(f.TotPreAlert, Gbk(zh ? "关" : "Off"));
        EXPECT_EQ(f.PttIdTiming, Gbk(zh ? "两者" : "BOTH"));
        EXPECT_EQ(f.SquelchLevel, "9");
        EXPECT_TRUE(f.BatterySave);
        EXPECT_FALSE(f.Beep);
        EXPECT_FALSE(f.VoxCancelOperation);
        EXPECT_TRUE(f.VoxInhibitOnReceive);
        EXPECT_TRUE(f.VoxFunction);
        EXPECT_EQ(f.VoxGainLevel, Gbk(zh ? "关" : "Off"));
        EXPECT_EQ(f.VoxDelayTime, "3");
        EXPECT_TRUE(f.VoxProceedTone);
        EXPECT_EQ(f.MicSensitivity, Gbk(zh ? "高" : "High"));
        EXPECT_EQ(f.BeginOfTxCode, "");
        EXPECT_EQ(f.EmbeddedMessage1, "");
        EXPECT_EQ(f.PttIdType, "DTMF");  // never touched
        // The other language's set is not the plan's and stays as it was.
        EXPECT_EQ(plan.Features(OtherLanguage(l)), StartupPlan().Features(OtherLanguage(l)));
    }
}

// The decoder keeps odd bytes as text instead of rejecting them. An all-0xFF id code comes back as
// three 0xFF bytes, and a D-code byte of 0xFF gives "255" while 0 gives the language's D-code
// text. One plan is decoded three times, so each call overwrites what the last one set.
TEST(DecodeImage, IdCodeAndControlBytesAreTakenAsTheyStand) {
    MemoryImage m = EmptyRadio();
    ChannelPlan plan = StartupPlan();
    DecodeImage(m, Language::Chinese, plan);
    EXPECT_EQ(plan.Dtmf.IdCode, "\xFF\xFF\xFF");
    EXPECT_EQ(plan.Dtmf.StunType, "TX/RX Inhibit");
    EXPECT_EQ(plan.Dtmf.DCodeAssignment, "255");

    m[0x114] = 0;
    // Zeros in embedded message 1 at 0x300 are kept as 32 NUL characters, not read as an empty
    // text.
    std::fill(m.begin() + 0x300, m.begin() + 0x320, 0x00);
    // The carriage return, line feed and 0x01 pass into the id code unchanged, and the 0xFF at
    // 0x125 ends it after five bytes.
    const char id[] = {'1', '\r', '\n', '2', '\x01'};
    std::copy(std::begin(id), std::end(id), m.begin() + 0x120);
    DecodeImage(m, Language::Chinese, plan);
    EXPECT_EQ(plan.Dtmf.DCodeAssignment, Gbk("D码"));
    EXPECT_EQ(plan.Dtmf.IdCode, std::string(id, 5));
    EXPECT_EQ(plan.Features(Language::Chinese).EmbeddedMessage1, std::string(32, '\0'));
    DecodeImage(m, Language::English, plan);
    EXPECT_EQ(plan.Dtmf.DCodeAssignment, "D Code");
}

// Whatever the plan holds in its listed texts comes back from its own encoding.
TEST(Codec, EncodedPlanDecodesToTheSamePlan) {
    // Only even channels are filled. The remainders of i by 3 to 7 vary TX presence, power,
    // bandwidth, scan, encryption and PTT ID across them.
    for (Language l : {Language::Chinese, Language::English}) {
        ChannelPlan plan = test::PlanIn(l);
        const char* tones[] = {"67.0", "D754N", "D023I", "254.1"};
        for (int i = 0; i < kChannelCount; i += 2) {
            test::FillChannel(plan.Channels[i], l, i % 4 ? "136.01250" : "599.99990",
                              i % 3 ? "" : "400.00000", tones[i % 4], tones[(i + 1) % 4],
                              i % 3 == 0, i % 4 == 0, i % 5 != 0, i % 6 == 0, i % 7 == 0);
        }
        plan.Channels[4].RxTone = NoToneText(l);
        auto& f = plan.Features(l);
        f.TimeOutTimer = "165";
        f.TotPreAlert = "7";
        f.VoxGainLevel = "10";
        f.VoxFunction = true;
        f.ScramblerBackup = true;
        f.Pf1Key = Gbk(l == Language::Chinese ? "扫描+暂时删除" : "Scan+Temporary Delete");
        f.Pf2Key = Gbk(l == Language::Chinese ? "自动拨号" : "Autodial");
        f.BeginOfTxCode = "*123#ABCD0123456";
        f.EndOfTxCode = "9";
        f.EmbeddedMessage1 = Gbk("对讲机 message");
        plan.Dtmf.FirstDigitDelay = "1000";
        plan.Dtmf.GroupCode = "#";
        plan.Dtmf.IdCode = "0123456789";
        plan.Dtmf.DtmfSideTone = false;
        plan.Dtmf.AutodialMemory[7] = "0123456789ABCD*#";

        WriteImage w{};
        ASSERT_TRUE(EncodeImage(plan, l, {}, w).ok);
        // Decoding into a fresh plan in the same language means any field the decoder skips still
        // matches plan.
        ChannelPlan decoded = test::PlanIn(l);
        DecodeImage(test::AsMemory(w), l, decoded);
        // The stun type is display-only and its read byte holds the stun code's second byte.
        decoded.Dtmf.StunType = plan.Dtmf.StunType;
        EXPECT_EQ(decoded, plan);
    }
}

}  // namespace
}  // namespace fw
