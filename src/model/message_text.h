#pragma once
// A user's text inside a message. A plan field may hold anything a file held, terminal escape
// sequences and megabytes included: a message shows control bytes as \xNN and the first 64
// characters only, followed by "…".

#include <string>
#include <string_view>

namespace fw {

constexpr std::size_t kQuotedCharacters = 64;

// `gbk` as UTF-8 for a message, made safe and short as above.
std::string QuotedText(std::string_view gbk);

}  // namespace fw
