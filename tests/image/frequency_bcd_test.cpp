/*
 * Checks the conversion between 32-bit BCD words and frequency texts with five decimals, in both
 * directions. Fixed cases pin down the digit rules and the texts that are rejected. A strided
 * sweep then encodes each text by hand and requires an exact match and a round trip.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "image/frequency_bcd.h"

namespace fw {
namespace {

TEST(BcdToFrequencyText, DigitRules) {
    struct Case {
        uint32_t value;
        const char* text;
    };
    // Each nibble is one digit, read from high to low, with the point placed before the last five.
    // For example, 0x43512500 gives 435.12500, and a leading zero nibble is dropped, so 0x04625000
    // gives 46.25000. The two cases whose leading nibble is above 9 expect an empty text.
    const Case cases[] = {
        {0x43512500, "435.12500"}, {0x04625000, "46.25000"},    {0x00000000, "0.00000"},
        {0x00512500, "5.12500"},   {0x60000000, "600.00000"},   {0xA0000000, ""},
        {0xFFFFFFFF, ""},          {0x1F0A0000, "1150.100000"},  // nibbles 10-15 give two digits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BcdToFrequencyText(c.value), c.text) << std::hex << c.value;
    }
}

TEST(FrequencyTextToBcd, TextsAndErrors) {
    struct Case {
        const char* text;
        uint32_t value;
    };
    // Texts are scaled to five decimals, so 136.0125 becomes 13601250 and 5 becomes 0x00500000.
    // For 1234.5 only the low eight digits of 123450000 fit, which gives 0x23450000.
    const Case cases[] = {
        {"435.12500", 0x43512500},
        {"136.0125", 0x13601250},
        {"100", 0x10000000},
        {"5", 0x00500000},
        {"0", 0x0},
        {"1234.5", 0x23450000},
    };
    for (const auto& c : cases) {
        auto v = FrequencyTextToBcd(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(*v, c.value) << c.text;
    }
    // Letters, an empty or blank text, a comma, a second point and an exponent form must each give
    // no value.
    for (const char* bad : {"abc", "", " ", "435,125", "435.125.0", "4e"}) {
        EXPECT_FALSE(FrequencyTextToBcd(bad).has_value()) << bad;
    }
}

// Every normalised frequency from 100 to 600 MHz (a 10 Hz step would be 50 million texts; a
// prime stride covers every digit position and ending).
TEST(FrequencyTextToBcd, ExactForNormalisedTextsAndRoundTrips) {
    char text[32];
    // Here tens counts 10 Hz steps, so 10000000 is 100.00000 and 60000000 is 600.00000.
    for (uint32_t tens = 10000000; tens <= 60000000; tens += 997) {
        std::snprintf(text, sizeof text, "%u.%05u", tens / 100000, tens % 100000);
        uint32_t bcd = 0;
        // Builds the expected word by taking decimal digits from the low end into successive
        // nibbles, so 14512500 gives 0x14512500.
        for (uint32_t v = tens, shift = 0; v != 0; v /= 10, shift += 4)
            bcd |= (v % 10) << shift;
        auto encoded = FrequencyTextToBcd(text);
        ASSERT_TRUE(encoded.has_value());
        ASSERT_EQ(*encoded, bcd) << text;
        ASSERT_EQ(BcdToFrequencyText(bcd), text);
    }
}

}  // namespace
}  // namespace fw
