// The GBK conversion is one header with an implementation per system; both must give the same
// bytes for every input, or a plan saved on one would differ from the same plan saved on the other.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "model/gbk.h"

namespace fw {
namespace {

// An empty optional, expected wherever the exact conversion must fail.
const std::optional<std::string> kNone;

// The exact decoder gives no value if any byte sequence is not a character. The lossy one writes
// U+FFFD, whose UTF-8 bytes are EF BF BD, for each bad unit. A lead byte cut off at the end, or
// followed by a byte that cannot be a trail, is replaced on its own and the next byte is kept. A
// two-byte pair with no character becomes two replacements.
TEST(GbkTable, DecodesAsLinuxDoes) {
    struct Case {
        const char* what;
        std::string gbk;
        std::optional<std::string> exact;
        std::string lossy;
    };
    const Case cases[] = {
        {"ASCII and NUL", std::string("a\0z", 3), std::string("a\0z", 3), std::string("a\0z", 3)},
        {"two-byte character", "\xD6\xD0", "中", "中"},
        {"0x80 alone is the euro sign", "\x80", "€", "€"},
        {"0xFF is no character", "A\xFF" "B", kNone, "A\xEF\xBF\xBD" "B"},
        {"lead byte cut off at the end", "\xD6\xD0\xD6", kNone, "中\xEF\xBF\xBD"},
        {"lead byte before a control byte", "\x81\x30", kNone, "\xEF\xBF\xBD" "0"},
        {"0x7F is no trail byte", "\x81\x7F\x41", kNone, "\xEF\xBF\xBD\x7F" "A"},
        {"user-defined area AAA1", "\xAA\xA1", kNone, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"user-defined area A140", "\xA1\x40", kNone, "\xEF\xBF\xBD@"},
        {"unassigned D7FA", "\xD7\xFA", kNone, "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"compatibility ideograph FE4F", "\xFE\x4F", "\xEF\xA8\xA9", "\xEF\xA8\xA9"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case name to every failure inside this iteration.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GbkToUtf8(c.gbk), c.exact);
        EXPECT_EQ(GbkToUtf8Lossy(c.gbk), c.lossy);
    }
}

TEST(GbkTable, EncodesAsLinuxDoes) {
    struct Case {
        const char* what;
        std::string utf8;
        std::optional<std::string> exact;
        std::string lossy;
    };
    const Case cases[] = {
        {"Chinese and ASCII", "中A", "\xD6\xD0" "A", "\xD6\xD0" "A"},
        {"euro sign", "€", "\x80", "\x80"},
        {"emoji", "a\xF0\x9F\x98\x80z", kNone, "a?z"},
        {"private use", "\xEE\x80\x80", kNone, "?"},
        {"language tag is dropped", "a\xF3\xA0\x80\x81z", "az", "az"},
        {"overlong NUL", "\xC0\x80", kNone, "?"},
        {"encoded surrogate", "\xED\xA0\x80", kNone, "?"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", kNone, "?"},
        {"sequence cut off", "\xE4\xB8", kNone, "?"},
        {"stray continuation", "a\x80z", kNone, "a?z"},
        {"invalid lead bytes", "\xFF\xFE", kNone, "??"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8ToGbk(c.utf8), c.exact);
        EXPECT_EQ(Utf8ToGbkLossy(c.utf8), c.lossy);
    }
}

// A fingerprint of the whole code page in both directions: every one- and two-byte input, and
// every Unicode character. The figure is the one the Linux build gives.
TEST(GbkTable, WholeCodePageAgreesWithLinux) {
    // FNV-1a 64-bit offset basis; each byte is XORed in, then the hash is multiplied by the FNV
    // prime.
    std::uint64_t hash = 1469598103934665603u;  // FNV-1a
    auto add = [&hash](const std::optional<std::string>& result) {
        // The "=" or "!" prefix keeps a failed conversion distinct from a successful empty one.
        const std::string text = result ? "=" + *result : "!";
        for (unsigned char c : text) {
            hash = (hash ^ c) * 1099511628211u;
        }
    };
    for (int lead = 0; lead < 0x100; ++lead) {
        add(GbkToUtf8(std::string(1, static_cast<char>(lead))));
        // The loop condition fails at once for leads below 0x81, so two-byte pairs are tried only
        // for those from 0x81 up.
        for (int trail = 0; lead >= 0x81 && trail < 0x100; ++trail) {
            add(GbkToUtf8(std::string{static_cast<char>(lead), static_cast<char>(trail)}));
        }
    }
    // Each code point is encoded to UTF-8 by hand, skipping surrogates, which UTF-8 cannot carry.
    // For example, U+4E2D needs 3 bytes: 0xE0 | (0x4E2D >> 12) = 0xE4, then 0x80 | 0x38 = 0xB8 and
    // 0x80 | 0x2D = 0xAD.
    for (char32_t c = 0x80; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        std::string utf8;
        const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
        // Lead-byte prefixes indexed by sequence length; entries 0 and 1 are unused.
        static constexpr unsigned char kLeadBits[] = {0, 0, 0xC0, 0xE0, 0xF0};
        utf8 += static_cast<char>(kLeadBits[length] | (c >> (6 * (length - 1))));
        for (int i = length - 2; i >= 0; --i) {
            utf8 += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
        }
        add(Utf8ToGbk(utf8));
    }
    EXPECT_EQ(hash, 514648990155300360u);
}

}  // namespace
}  // namespace fw
