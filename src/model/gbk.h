#pragma once
// Conversion between the program's code page (GBK, as plan files and the radio hold text) and
// UTF-8. The plan keeps GBK byte strings; only the window code converts them for display.

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// Exact conversions: nullopt when the input holds a sequence the other side cannot express.
std::optional<std::string> GbkToUtf8(std::string_view gbk);
std::optional<std::string> Utf8ToGbk(std::string_view utf8);

// For display: every byte that is no valid GBK character shows as U+FFFD.
std::string GbkToUtf8Lossy(std::string_view gbk);
// For typed text: a character GBK cannot hold becomes '?'.
std::string Utf8ToGbkLossy(std::string_view utf8);

// A program text, written in the source as UTF-8, in GBK. Converted once and kept.
const std::string& Gbk(std::string_view utf8);

}  // namespace fw
