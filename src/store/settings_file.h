#pragma once
// The text form of the settings file: keys in brackets, each followed by its typed values.
//
//   [\ZNTV1.0_writereg]
//   temp2 = dword 0
//   temp1 = string "COM1"
//
// A string is quoted; '\\', '"' and every byte outside printable ASCII are written as \\, \" and
// \xHH, so any byte string survives. A dword is a decimal number from 0 to 4294967295. Lines
// starting with '#' and blank lines are ignored.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace fw {

using SettingValue = std::variant<std::string, std::uint32_t>;

struct SettingsKey {
    std::string name;
    std::vector<std::pair<std::string, SettingValue>> values;  // in the order written
};

struct SettingsDocument {
    std::vector<SettingsKey> keys;

    const SettingsKey* FindKey(std::string_view key) const;
    const SettingValue* Find(std::string_view key, std::string_view value) const;
    // Adds the key and the value when missing; a value keeps its place when replaced.
    void Set(std::string_view key, std::string_view value, SettingValue data);
};

struct ParsedSettings {
    SettingsDocument document;
    std::string error;  // "line N: what is wrong"; empty when the text was read
    bool ok() const { return error.empty(); }
};

ParsedSettings ParseSettings(std::string_view text);
std::string FormatSettings(const SettingsDocument& document);

}  // namespace fw
