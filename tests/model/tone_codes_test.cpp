/*
 * Checks the mapping between tone texts and the 16-bit codes stored for them, and the strict,
 * locale-free number parsing beneath it. Texts become codes through ToneTextToCode and turn back
 * through ToneCodeToText in either language. The whole tone vocabulary of each language must
 * survive that round trip.
 */
#include <gtest/gtest.h>

#include "model/gbk.h"
#include "model/number_text.h"
#include "model/tone_codes.h"
#include "model/vocabulary.h"

namespace fw {
namespace {

TEST(ToneTextToCode, KnownTextsAndForms) {
    struct Case {
        const char* text;
        uint16_t code;
    };
    const Case cases[] = {
        {"None", 0xFFFF},   {"", 0xFFFF},
        {" ", 0xFFFF},      {"67.0", 0x029E},
        {"67", 0x029E},     {"100.0", 0x03E8},
        {"254.1", 0x09ED},  {"D023N", 0x2813},
        {"D023I", 0xA813},  {"D754N", 0x29EC},
        {"D754I", 0xA9EC},  {"D023X", 0x0813},
        {"0", 0x0000},      {"D089N", 0x2800 | 0x49},  // 8 spills into the next octal place
        {" 67.0 ", 0x029E},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto code = ToneTextToCode(c.text);
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, c.code);
    }
    EXPECT_EQ(ToneTextToCode(Gbk("无")), 0xFFFF);
}

// Nothing is rounded or clamped here, unlike the entry rules. Extra decimals, missing suffixes,
// commas, special values, hex and exponents all fail.
TEST(ToneTextToCode, TextsThatAreNoNumberAreConversionErrors) {
    for (const char* text : {"67.05", "D12", "abc", "D0A3N", "67,0", "inf", "nan", "0x10", "1e",
                             "--5", "D02", "12.3.4", "1e20"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ToneTextToCode(text).has_value());
    }
}

TEST(ToneCodeToText, CodesAndLanguages) {
    EXPECT_EQ(ToneCodeToText(0xFFFF, Language::Chinese), Gbk("无"));
    EXPECT_EQ(ToneCodeToText(0xFFFF, Language::English), "None");
    EXPECT_EQ(ToneCodeToText(0x0000, Language::English), "0.0");
    EXPECT_EQ(ToneCodeToText(670, Language::English), "67.0");
    EXPECT_EQ(ToneCodeToText(0x0FFF, Language::English), "409.5");
    EXPECT_EQ(ToneCodeToText(0xA813, Language::English), "D023I");
    EXPECT_EQ(ToneCodeToText(0x2E13, Language::English), "D023N");  // bits 9 to 11 ignored
    for (uint16_t code : {0x1234, 0x3000, 0x9FFF, 0xB813, 0xFFFE}) {
        EXPECT_FALSE(ToneCodeToText(code, Language::English).has_value()) << code;
    }
}

// Only the no-tone word changes with the language; every other text reads the same in both.
TEST(ToneCodes, WholeVocabularyRoundTripsInBothLanguages) {
    for (Language l : {Language::Chinese, Language::English}) {
        for (const auto& text : ToneList(l)) {
            auto code = ToneTextToCode(text);
            ASSERT_TRUE(code.has_value()) << text;
            EXPECT_EQ(ToneCodeToText(*code, l), text);
            EXPECT_EQ(ToneCodeToText(*code, OtherLanguage(l)),
                      text == NoToneText(l) ? NoToneText(OtherLanguage(l)) : text);
        }
    }
}

TEST(NumberText, DecimalRulesAreLocaleFreeAndStrict) {
    EXPECT_EQ(ParseDecimalNumber("5."), 5.0);
    EXPECT_EQ(ParseDecimalNumber(".5"), 0.5);
    EXPECT_EQ(ParseDecimalNumber("-2.5e1"), -25.0);
    EXPECT_FALSE(ParseDecimalNumber(".").has_value());
    EXPECT_FALSE(ParseDecimalNumber("").has_value());
    // The product need not be exactly 13601250 as a double, yet fifteen significant digits print
    // it as that whole number.
    EXPECT_EQ(FormatSignificant15(136.0125 * 100000), "13601250");
    // ParseInteger accepts the full 32-bit range and nothing beyond it, and it rejects a trailing
    // space.
    EXPECT_EQ(ParseInteger("-2147483648"), INT32_MIN);
    EXPECT_FALSE(ParseInteger("2147483648").has_value());
    EXPECT_FALSE(ParseInteger("12 ").has_value());
}

}  // namespace
}  // namespace fw
