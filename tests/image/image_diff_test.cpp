/*
 * Tests that compare memory images. CompareImages finds the bytes that differ inside an address
 * mask, and DescribeDiff turns them into lines in the interface language. WrittenAddresses and
 * ImageAfterWrite model which bytes a write sends, and ImageSummary counts the channels in use.
 * Each test changes a few bytes of the base image from Radio and checks the result.
 */
#include <gtest/gtest.h>

#include "image/image_diff.h"

namespace fw {
namespace {

MemoryImage Radio() {
    MemoryImage m;
    // 0xFF is the blank fill. Only channel 3's record and the DTMF speed byte are set, so each
    // change a test makes stands out against this base.
    m.fill(0xFF);
    // Channel 3: 145.12500 both ways, PTT ID on; DTMF speed 8.
    const std::uint8_t record[16] = {0x00, 0x25, 0x51, 0x14, 0x00, 0x25, 0x51, 0x14,
                                     0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x0F, 0xA1, 0x00};
    // Channel 3's 16-byte record starts at 0x030. Its frequency bytes are little-endian BCD, so 00
    // 25 51 14 is 14512500, which reads as 145.12500.
    std::copy(std::begin(record), std::end(record), m.begin() + 0x030);
    // In the expected lines this value shows as DTMF speed 8, and the value 3 shows as 15.
    m[0x110] = 1;
    return m;
}

std::vector<std::string> Lines(const MemoryImage& a, const MemoryImage& b, Language l,
                               const DiffSides& sides = {},
                               const AddressMask& mask = AllAddresses()) {
    // Compares and describes in the same language, so the field names and values match the
    // expected text.
    return DescribeDiff(CompareImages(a, b, l, mask), l, sides);
}

TEST(ImageDiff, SameImagesAgree) {
    EXPECT_TRUE(CompareImages(Radio(), Radio(), Language::English).Same());
}

TEST(ImageDiff, FieldsAreNamedInTheInterfaceLanguage) {
    MemoryImage radio = Radio();
    radio[0x031] = 0x20;  // RX 145.12000 (BCD 14 51 20 00, little-endian)
    radio[0x03E] = 0xA0;  // PTT ID off
    radio[0x110] = 3;     // DTMF speed 15
    radio[0x305] = 'X';   // behind message 1's end: the text reads alike
    struct Case {
        Language language;
        DiffSides sides;
        std::vector<std::string> lines;
    };
    // English lines name both sides with the DiffSides labels. Chinese lines with empty sides show
    // the first image's value, an arrow, then the second's.
    const std::vector<Case> cases{
        {Language::English,
         {"the plan", "the radio"},
         {"channel 3 RX frequency: 145.12500 in the plan, 145.12000 in the radio",
          "channel 3 PTT ID: On in the plan, Off in the radio",
          "DTMF speed: 8 in the plan, 15 in the radio", "(checked below)"}},
        {Language::Chinese,
         {},
         {"信道 3 接收频率：145.12500 → 145.12000", "信道 3 PTT ID：开 → 关", "DTMF速率：8 → 15",
          "(checked below)"}},
    };
    for (const auto& c : cases) {
        auto lines = Lines(Radio(), radio, c.language, c.sides);
        // A byte past a text's end shows as bytes, since the text reads alike.
        ASSERT_EQ(lines.size(), c.lines.size());
        // The last line is skipped here. It holds the raw bytes around 0x305, which the search
        // below checks.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i)
            EXPECT_EQ(lines[i], c.lines[i]);
        // 0x58 is the 'X' written at 0x305.
        EXPECT_NE(lines.back().find("FF FF FF FF FF 58 FF"), std::string::npos) << lines.back();
    }
}

TEST(ImageDiff, BytesOutsideEveryFieldComeAsAddressRanges) {
    MemoryImage radio = Radio();
    radio[0x03F] = 0x12;  // carried byte of channel 3
    radio[0x190] = 0x01;  // the radio's own settings: two neighbours, then a long range
    radio[0x191] = 0x02;
    for (std::size_t a = 0x380; a < 0x390; ++a)
        radio[a] = 0;
    const auto lines = Lines(Radio(), radio, Language::English);
    // A byte inside a channel record that is not a named field shows one address and both values.
    // Two adjacent bytes show a range with both byte lists. The 16-byte run at 0x380 shows only a
    // count.
    const std::vector<std::string> expected{"address 0x03F: 00 → 12",
                                            "address 0x190-0x191: FF FF → 01 02",
                                            "address 0x380-0x38F: 16 bytes differ"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(Lines(Radio(), radio, Language::Chinese)[2], "地址 0x380-0x38F: 16 个字节不同");
}

TEST(ImageDiff, OnlyTheMaskedAddressesAreCompared) {
    MemoryImage radio = Radio();
    radio[0x190] = 0;  // the write never sends 0x180-0x1B7 or 0x340 on
    radio[0x3FF] = 0;
    // Both changed addresses lie outside the written ranges, so the masked compare reports the
    // images as the same.
    EXPECT_TRUE(CompareImages(Radio(), radio, Language::English, WrittenAddresses()).Same());
    radio[0x1B8] = 0;  // but it sends 0x1B8
    // 0x1B8 starts the second written range, so exactly one differing byte is reported.
    EXPECT_EQ(CompareImages(Radio(), radio, Language::English, WrittenAddresses()).bytes.size(),
              1u);
}

TEST(ImageDiff, WrittenAddressesAreTheWritesFrames) {
    const AddressMask m = WrittenAddresses();
    // The written ranges are 0x000-0x17F and 0x1B8-0x33F, which is 0x180 + 0x188 = 0x308
    // addresses.
    EXPECT_EQ(m.count(), 0x180u + (0x340u - 0x1B8u));
    for (std::size_t a : {0x000, 0x17F, 0x1B8, 0x1FF, 0x200, 0x33F})
        EXPECT_TRUE(m.test(a)) << a;
    for (std::size_t a : {0x180, 0x1B7, 0x340, 0x3FF})
        EXPECT_FALSE(m.test(a)) << a;
}

TEST(ImageDiff, ImageAfterWriteKeepsWhatTheWriteDoesNotSend) {
    MemoryImage base = Radio();
    // A zeroed sent image makes every written address read 0 in the result. Addresses that are not
    // sent, such as 0x180 and 0x340, keep the base's 0xFF.
    WriteImage sent{};
    const MemoryImage after = ImageAfterWrite(base, sent);
    EXPECT_EQ(after[0x000], 0);
    EXPECT_EQ(after[0x33F], 0);
    EXPECT_EQ(after[0x180], 0xFF);
    EXPECT_EQ(after[0x340], 0xFF);
}

TEST(ImageDiff, SummaryCountsChannelsInUse) {
    MemoryImage empty;
    empty.fill(0xFF);
    // Radio has one channel in use, so the summary gives the count and the first frequency. An
    // all-0xFF image gives "no channels".
    EXPECT_EQ(ImageSummary(Radio(), Language::English), "1 channel, first 145.12500");
    EXPECT_EQ(ImageSummary(Radio(), Language::Chinese), "1 个信道，首个 145.12500");
    EXPECT_EQ(ImageSummary(empty, Language::English), "no channels");
}

}  // namespace
}  // namespace fw
