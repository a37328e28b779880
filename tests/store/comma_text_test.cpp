#include <gtest/gtest.h>

#include "store/comma_text.h"

namespace fw {
namespace {

using Fields = std::vector<std::string>;

TEST(CommaText, QuotesOnlyFieldsThatNeedIt) {
    struct Case {
        Fields fields;
        const char* line;
    };
    const Case cases[] = {
        {{"1", "435.12500", "", "PTT ID"}, "1,435.12500,,\"PTT ID\""},
        {{"a,b", "say \"hi\"", " "}, "\"a,b\",\"say \"\"hi\"\"\",\" \""},
        {{"tab\there", "\x1F"}, "\"tab\there\",\"\x1F\""},
        {{"\xCE\xDE", "D023N"}, "\xCE\xDE,D023N"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinCommaText(c.fields), c.line);
        EXPECT_EQ(SplitCommaText(c.line), c.fields) << c.line;
    }
}

TEST(CommaText, ReadsHandEditedLines) {
    struct Case {
        const char* line;
        Fields fields;
    };
    const Case cases[] = {
        {"", {}},
        {"1,,", {"1", "", ""}},             // a comma at the end adds a final empty field
        {"1, ", {"1"}},                     // ... but not when blanks follow it
        {"  \t1,2", {"1", "2"}},            // leading blanks and controls skipped
        {"1,a b,c", {"1", "a", "b", "c"}},  // an unquoted blank splits the field
        {"1 , 2", {"1", "2"}},              // blanks around a comma
        {"\"ab\"cd,e", {"ab", "cd", "e"}},  // text after a closing quote is a new field
        {"\"open,end", {"open,end"}},       // no closing quote: to the end of the line
        {"\"\",x", {"", "x"}},
        {",,", {"", "", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitCommaText(c.line), c.fields) << c.line;
    }
}

TEST(CommaText, LineEndingsAndNul) {
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (Fields{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (Fields{"a", ""}));
    EXPECT_EQ(SplitLines("a\n\rb"), (Fields{"a", "", "b"}));
    EXPECT_EQ(SplitLines(std::string("a\nb\0c\nd", 7)), (Fields{"a", "b"}));
    EXPECT_EQ(SplitLines(""), Fields{});
}

}  // namespace
}  // namespace fw
