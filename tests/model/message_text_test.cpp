/*
 * Checks QuotedText, which turns GBK text into displayable UTF-8. Control bytes are spelled as
 * \xNN in upper-case hex, and texts longer than 64 characters are cut there and followed by an
 * ellipsis.
 */
#include <gtest/gtest.h>

#include "model/gbk.h"
#include "model/message_text.h"

namespace fw {
namespace {

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The last case shows that an escape counts as one character: 63 letters plus the first escape
// reach 64, so the second escape is cut.
TEST(QuotedText, ControlBytesShownAndLongTextsCut) {
    const struct {
        std::string gbk;
        std::string shown;
    } cases[] = {
        {"", ""},
        {"435.125", "435.125"},
        {"a\tb\nc\rd\x7F" "e\x1B[0m", "a\\x09b\\x0Ac\\x0Dd\\x7Fe\\x1B[0m"},
        {std::string("\0z", 2), "\\x00z"},
        {Gbk("特殊信令"), "特殊信令"},
        {std::string(64, 'y'), std::string(64, 'y')},
        {std::string(65, 'y'), std::string(64, 'y') + "…"},
        // Counted in characters, not bytes: two-byte characters are never cut in half.
        {Repeat(Gbk("高"), 64), Repeat("高", 64)},
        {Repeat(Gbk("高"), 200), Repeat("高", 64) + "…"},
        {std::string(63, 'y') + "\x1B\x1B", std::string(63, 'y') + "\\x1B…"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuotedText(c.gbk), c.shown) << c.shown;
}

}  // namespace
}  // namespace fw
