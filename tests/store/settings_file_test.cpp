/*
 * Tests the settings text format. FormatSettings must write any string so that ParseSettings reads
 * back the same value, and ParseSettings must accept comments, blank lines, CRLF endings and both
 * value types. Every malformed line must be refused with a message that names its line number, and
 * no document is returned.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/settings_file.h"

namespace fw {
namespace {

TEST(SettingsFile, AnyStringRoundTrips) {
    // Each text tests the string writer: quotes, backslashes, an escape-like sequence that must
    // stay literal, control bytes, an embedded NUL, high bytes, and texts that look like a key, a
    // comment or a whole value line.
    const std::string texts[] = {
        "",
        "COM1",
        "  /dev/ttyUSB0  ",
        "say \"hi\"",
        "back\\slash\\",
        "\\x41 is not A",
        "line\nbreak\r\ttab",
        std::string("nul\0byte", 8),
        "\xCE\xDE\xFF\x80\x7F",
        "[not a key]",
        "# not a comment",
        "a = string \"b\"",
    };
    for (const std::string& text : texts) {
        SettingsDocument document;
        document.Set("\\ZNTV1.0_writereg", "temp1", text);
        const std::string file = FormatSettings(document);
        // The written file has no raw NUL, so the embedded NUL must have been written in an
        // escaped form.
        EXPECT_EQ(file.find('\0'), std::string::npos);
        const ParsedSettings parsed = ParseSettings(file);
        ASSERT_TRUE(parsed.ok()) << parsed.error << "\n" << file;
        const SettingValue* value = parsed.document.Find("\\ZNTV1.0_writereg", "temp1");
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, SettingValue(text)) << file;
    }
}

TEST(SettingsFile, ReadsTypesCommentsAndWindowsLineEnds) {
    const ParsedSettings parsed = ParseSettings(
        "# comment\r\n\r\n[\\ZNTV1.0_writereg]\r\n  temp2 = dword 4294967295\r\n"
        "temp1=string \"COM1\"\r\n[other]\ntemp1 = dword 0\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    // 4294967295 is the largest dword, 2^32 - 1, so it must parse without overflowing.
    EXPECT_EQ(*parsed.document.Find("\\ZNTV1.0_writereg", "temp2"),
              SettingValue(std::uint32_t{4294967295u}));
    EXPECT_EQ(*parsed.document.Find("\\ZNTV1.0_writereg", "temp1"), SettingValue("COM1"));
    // The same value name may appear under two keys, and the line endings may change within one
    // file.
    EXPECT_EQ(*parsed.document.Find("other", "temp1"), SettingValue(std::uint32_t{0}));
    // Find gives nullptr for a value missing under an existing key, and for a missing key.
    EXPECT_EQ(parsed.document.Find("other", "temp2"), nullptr);
    EXPECT_EQ(parsed.document.Find("missing", "temp1"), nullptr);
}

TEST(SettingsFile, RefusesMalformedLinesWithTheirNumber) {
    // The cases cover each rule: no value before a key, the name = type value shape, only string
    // and dword, strings in quotes with escaped quotes and known escapes only, dwords as plain
    // decimals within 32 bits, one-word names, and no repeated value or key.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"temp1 = string \"COM1\"\n", "line 1: a value before the first [key]"},
        {"[k]\ntemp1 string \"COM1\"\n", "line 2: expected 'name = type value'"},
        {"[k]\ntemp1 = text \"COM1\"\n", "line 2: unknown value type 'text' (use string or dword)"},
        {"[k]\ntemp1 = string COM1\n", "line 2: a string value must be written in double quotes"},
        {"[k]\ntemp1 = string \"CO\"M1\"\n", "line 2: a '\"' inside a string must be written"},
        {"[k]\ntemp1 = string \"C\\n\"\n", "line 2: unknown escape in a string"},
        {"[k]\ntemp1 = string \"C\\x4\"\n", "line 2: unknown escape in a string"},
        {"[k]\ntemp2 = dword -1\n", "line 2: a dword value must be a whole number"},
        {"[k]\ntemp2 = dword 4294967296\n", "line 2: a dword value must be a whole number"},
        {"[k]\ntemp2 = dword 0x10\n", "line 2: a dword value must be a whole number"},
        {"[k]\ntemp2 = dword\n", "line 2: a dword value must be a whole number"},
        {"[k]\n\n = dword 1\n", "line 3: a value name must be one word"},
        {"[k]\ntemp2 = dword 1\ntemp2 = dword 0\n", "line 3: value 'temp2' appears twice"},
        {"[k]\n[k]\n", "line 2: key [k] appears twice"},
        {"[k\n", "line 1: a key must be written as [name]"},
        {"\x01\x02\x03 binary", "line 1: a value before the first [key]"},
    };
    for (const auto& c : cases) {
        const ParsedSettings parsed = ParseSettings(c.text);
        // rfind at 0 checks a prefix, so a message may go on past the expected text.
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.text << " gave: " << parsed.error;
        // A refused file gives no keys at all, not even those read before the bad line.
        EXPECT_TRUE(parsed.document.keys.empty());
    }
}

}  // namespace
}  // namespace fw
