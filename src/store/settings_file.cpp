/*
 * Converts between the settings text and a SettingsDocument. ParseSettings walks the text line by
 * line, opening a SettingsKey at each "[name]" line and passing every other line that is neither
 * blank nor a comment to ParseValueLine, which appends one typed value to the current key. The
 * first problem stops parsing, empties the document and is reported as "line N: ...".
 * FormatSettings writes the header and then every key and value in stored order, and Quote escapes
 * strings so that Unquote reads them back byte for byte. Lookups by name are linear, and Set
 * replaces a value in place or appends it.
 */
#include "store/settings_file.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace fw {
namespace {

constexpr std::string_view kHeader =
    "# freqwriter settings: [key], then one value a line: name = string \"text\" or name = dword "
    "number\n";
constexpr std::string_view kBlanks = " \t";
constexpr char kHexDigits[] = "0123456789ABCDEF";

std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // The length is last minus first plus one: "  ab " has first 2 and last 3, giving "ab". A line
    // of only blanks yields an empty view.
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

bool IsPrintable(unsigned char c) {
    return c >= 0x20 && c < 0x7F;
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Backslash and quote are printable, so they must be tested before the printable branch or
        // they would pass through unescaped.
        if (ch == '\\' || ch == '"') {
            out += '\\';
            out += ch;
        } else if (IsPrintable(c)) {
            out += ch;
        } else {
            out += "\\x";
            // Each non-printable byte becomes exactly four characters: a tab (0x09) gives high
            // nibble 0 and low nibble 9, so "\x09".
            out += kHexDigits[c >> 4];
            out += kHexDigits[c & 0xF];
        }
    }
    return out + "\"";
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The text of a quoted string, or nullopt with `error` set.
std::optional<std::string> Unquote(std::string_view s, std::string& error) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        error = "a string value must be written in double quotes";
        return std::nullopt;
    }
    // The size check guarantees both quotes exist, so "\"\"" becomes the empty string.
    s = s.substr(1, s.size() - 2);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A bare quote in the middle is rejected, so text such as "a"b" cannot be misread as two
        // strings.
        if (s[i] == '"') {
            error = "a '\"' inside a string must be written as \\\"";
            return std::nullopt;
        }
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // \xHH needs two hex digits of either case; i + 3 < size keeps both inside the view. For
        // "\x1F", the value is 1 * 16 + 15 = 31.
        if (i + 1 < s.size() && (s[i + 1] == '\\' || s[i + 1] == '"')) {
            out += s[++i];
        } else if (i + 3 < s.size() && s[i + 1] == 'x' && HexValue(s[i + 2]) >= 0 &&
                   HexValue(s[i + 3]) >= 0) {
            out += static_cast<char>(HexValue(s[i + 2]) * 16 + HexValue(s[i + 3]));
            // This skips the 'x' and both digits, and the loop's ++i then moves past the last
            // digit.
            i += 3;
        } else {
            error = "unknown escape in a string (use \\\\, \\\" or \\xHH)";
            return std::nullopt;
        }
    }
    return out;
}

std::optional<std::uint32_t> ParseDword(std::string_view s) {
    std::uint32_t value = 0;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // from_chars reports out of range above 4294967295, and ptr != end rejects trailing text such
    // as "12abc".
    if (s.empty() || ec != std::errc() || ptr != end || s.front() == '-')
        return std::nullopt;
    return value;
}

// One "name = type data" line into `key`; returns what is wrong, empty when fine.
std::string ParseValueLine(std::string_view line, SettingsKey& key) {
    // The split is at the first '=', so a name cannot contain '=' but a string value can.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return "expected 'name = type value'";
    const std::string name(Trim(line.substr(0, equals)));
    if (name.empty() || name.find_first_of(kBlanks) != std::string::npos) {
        return "a value name must be one word";
    }
    // Names must be unique only within one key; the same name under two keys is allowed.
    const bool duplicate = std::any_of(key.values.begin(), key.values.end(),
                                       [&](const auto& v) { return v.first == name; });
    if (duplicate)
        return "value '" + name + "' appears twice";
    const std::string_view rest = Trim(line.substr(equals + 1));
    // The type is the first word after '='. With no blank after it, data is empty, which both
    // branches below reject.
    const size_t space = rest.find_first_of(kBlanks);
    const std::string_view type = rest.substr(0, space);
    const std::string_view data =
        space == std::string_view::npos ? std::string_view{} : Trim(rest.substr(space));
    if (type == "string") {
        std::string error;
        std::optional<std::string> text = Unquote(data, error);
        if (!text)
            return error;
        key.values.emplace_back(name, std::move(*text));
    } else if (type == "dword") {
        const std::optional<std::uint32_t> number = ParseDword(data);
        if (!number)
            return "a dword value must be a whole number from 0 to 4294967295";
        key.values.emplace_back(name, *number);
    } else {
        return "unknown value type '" + std::string(type) + "' (use string or dword)";
    }
    return {};
}

}  // namespace

// This returns the first key with a matching name; ParseSettings never creates two keys with the
// same name.
const SettingsKey* SettingsDocument::FindKey(std::string_view key) const {
    const auto it =
        std::find_if(keys.begin(), keys.end(), [&](const SettingsKey& k) { return k.name == key; });
    return it == keys.end() ? nullptr : &*it;
}

const SettingValue* SettingsDocument::Find(std::string_view key, std::string_view value) const {
    const SettingsKey* k = FindKey(key);
    if (k == nullptr)
        return nullptr;
    for (const auto& [name, data] : k->values) {
        if (name == value)
            return &data;
    }
    return nullptr;
}

// A missing key is appended after all existing keys, and a new value goes after that key's other
// values.
void SettingsDocument::Set(std::string_view key, std::string_view value, SettingValue data) {
    auto k =
        std::find_if(keys.begin(), keys.end(), [&](const SettingsKey& k) { return k.name == key; });
    if (k == keys.end())
        k = keys.insert(keys.end(), SettingsKey{std::string(key), {}});
    for (auto& [name, old] : k->values) {
        if (name == value) {
            old = std::move(data);
            return;
        }
    }
    k->values.emplace_back(std::string(value), std::move(data));
}

ParsedSettings ParseSettings(std::string_view text) {
    ParsedSettings result;
    SettingsKey* current = nullptr;
    size_t lineNumber = 0;
    // A final line without a newline is still parsed, and a trailing newline adds no extra line,
    // because the text becomes empty.
    while (!text.empty()) {
        ++lineNumber;
        const size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);  // edited on Windows
        line = Trim(line);
        if (line.empty() || line.front() == '#')
            continue;

        std::string problem;
        if (line.front() == '[') {
            // "[]" ends in ']' but is rejected by size < 3, and "[" alone fails the ']' test.
            if (line.back() != ']' || line.size() < 3) {
                problem = "a key must be written as [name]";
            } else if (result.document.FindKey(line.substr(1, line.size() - 2)) != nullptr) {
                problem = "key " + std::string(line) + " appears twice";
            } else {
                result.document.keys.push_back({std::string(line.substr(1, line.size() - 2)), {}});
                // current always points at the last key. It is re-taken after each push_back, so a
                // reallocation never leaves it stale.
                current = &result.document.keys.back();
            }
        } else if (current == nullptr) {
            problem = "a value before the first [key]";
        } else {
            problem = ParseValueLine(line, *current);
        }
        if (!problem.empty()) {
            result.error = "line " + std::to_string(lineNumber) + ": " + problem;
            // The document is emptied so that a caller never acts on a partly read file.
            result.document = {};
            return result;
        }
    }
    return result;
}

std::string FormatSettings(const SettingsDocument& document) {
    std::string out(kHeader);
    for (const SettingsKey& key : document.keys) {
        out += "[" + key.name + "]\n";
        for (const auto& [name, data] : key.values) {
            // Any value that is not a string is the uint32_t alternative, written in decimal.
            if (const auto* text = std::get_if<std::string>(&data)) {
                out += name + " = string " + Quote(*text) + "\n";
            } else {
                out += name + " = dword " + std::to_string(std::get<std::uint32_t>(data)) + "\n";
            }
        }
    }
    return out;
}

}  // namespace fw
