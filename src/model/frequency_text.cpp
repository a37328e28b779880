// Frequencies in MHz: 100 to 600, five decimals.
#include <algorithm>

#include "model/decimal_text.h"
#include "model/entry_messages.h"
#include "model/entry_rules.h"

namespace fw {
namespace {

const DecimalText kLowest{"100", ""};
const DecimalText kHighest{"600", ""};
constexpr int kDecimals = 5;

bool FrequencyCharacters(std::string_view text) {
    const bool onlyDigitsAndPoint = std::all_of(
        text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
    // "1.2.3" fails here on the point count even though each character passes.
    return onlyDigitsAndPoint && std::count(text.begin(), text.end(), '.') <= 1;
}

}  // namespace

NormalisedText NormaliseFrequencyText(std::string_view text) {
    // Empty text or any character other than digits and one '.' gives a default NormalisedText
    // rather than a message.
    if (text.empty() || !FrequencyCharacters(text))
        return {};
    // Only "." passes the character test without being a number.
    const std::optional<DecimalText> value = ParseDecimal(text);
    if (!value)
        return {std::string(text), NotAFloatMessage(text)};
    // Out-of-range values are clamped without a message: 50 becomes the formatted lowest bound and
    // 700 the formatted highest.
    if (CompareDecimal(*value, kLowest) < 0)
        return {FormatDecimal(kLowest, kDecimals), {}};
    if (CompareDecimal(*value, kHighest) > 0)
        return {FormatDecimal(kHighest, kDecimals), {}};
    return {FormatDecimal(*value, kDecimals), {}};
}

}  // namespace fw
