// Frequencies, choices and the comment marker of channel lists.
#include <array>

#include "model/decimal_text.h"
#include "store/channel_csv_rows.h"

namespace fw::csv {
namespace {

constexpr int kUnitDecimals = 9;
// Six integer digits with nine decimals make 15 digits, within int64_t's 19, so the loop below
// cannot overflow.
constexpr size_t kMaxIntegerDigits = 6;  // no radio frequency in MHz has more

constexpr std::string_view kMarkerStart = "[fw";

struct ExtraKey {
    const char* key;
    std::array<const char*, 2> values;  // by list index
    std::optional<int> ChannelExtras::*field;
};
const std::array<ExtraKey, 2> kExtraKeys = {{
    {"sig", {"none", "encryption"}, &ChannelExtras::signalling},
    {"pttid", {"off", "on"}, &ChannelExtras::pttId},
}};

}  // namespace

std::optional<int64_t> FrequencyUnits(std::string_view text) {
    const auto value = ParseDecimal(text);
    if (!value || value->integerDigits.size() > kMaxIntegerDigits)
        return std::nullopt;
    int64_t units = 0;
    // The digits of the nine-decimal text, read without the point, are the units: "145.5" becomes
    // 145500000000.
    for (char c : FormatDecimal(*value, kUnitDecimals)) {
        if (c != '.')
            units = units * 10 + (c - '0');
    }
    return units;
}

std::string UnitsText(int64_t units) {
    const bool negative = units < 0;
    // Negating units + 1 before adding 1 keeps the most negative int64_t from overflowing;
    // -1500000000 gives "-1.500000000".
    const uint64_t magnitude = negative ? uint64_t(-(units + 1)) + 1 : uint64_t(units);
    std::string fraction = std::to_string(magnitude % kUnitsPerMhz);
    // Pads the remainder to nine digits, so 5 units give "0.000000005".
    fraction.insert(0, kUnitDecimals - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(magnitude / kUnitsPerMhz) + "." + fraction;
}

std::optional<int> ChoiceIndex(Field field, const std::string& text) {
    // The vocabulary's lists are searched in turn; the position in the first list holding the text
    // is returned.
    for (const auto& items : Vocabulary(field).items) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] == text)
                return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

// Both arguments index two-item lists and must be 0 or 1; (1, 0) gives "[fw sig=encryption
// pttid=off]".
std::string ExtrasComment(int signalling, int pttId) {
    return std::string(kMarkerStart) + " " + kExtraKeys[0].key + "=" +
           kExtraKeys[0].values[signalling] + " " + kExtraKeys[1].key + "=" +
           kExtraKeys[1].values[pttId] + "]";
}

ChannelExtras ReadExtras(std::string_view comment, std::string& rest, RowReport& report) {
    ChannelExtras extras;
    rest = std::string(Trimmed(comment));
    const size_t start = comment.find(kMarkerStart);
    const size_t end = start == std::string_view::npos ? start : comment.find(']', start);
    const size_t after = start + kMarkerStart.size();
    // A found ']' lies after "[fw", so comment[after] is in range. The marker needs a space or ']'
    // after "[fw", so "[fwx]" stays in the comment.
    if (end == std::string_view::npos || (comment[after] != ' ' && comment[after] != ']'))
        return extras;
    rest = std::string(
        Trimmed(std::string(comment.substr(0, start)) + std::string(comment.substr(end + 1))));
    std::string_view tokens = comment.substr(after, end - after);
    // Tokens split on spaces; a later token overrides an earlier one for the same key. "home [fw
    // sig=none pttid=on]" gives rest "home", signalling 0 and pttId 1.
    while (!(tokens = Trimmed(tokens)).empty()) {
        const std::string_view token = tokens.substr(0, tokens.find(' '));
        tokens.remove_prefix(token.size());
        bool understood = false;
        for (const ExtraKey& key : kExtraKeys) {
            for (int i = 0; i < 2; ++i) {
                if (token == std::string(key.key) + "=" + key.values[i]) {
                    extras.*key.field = i;
                    understood = true;
                }
            }
        }
        if (!understood)
            report.note(CsvText::BadMarker, {std::string(token)});
    }
    return extras;
}

}  // namespace fw::csv
