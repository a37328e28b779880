// Typed tone texts become a CTCSS value from 50.0 to 254.1, a DCS text D000N to D777I, or the
// no-tone text. The result is not looked up in the tone list: unlisted values in range stay.
#include <algorithm>

#include "model/decimal_text.h"
#include "model/entry_messages.h"
#include "model/entry_rules.h"
#include "model/vocabulary.h"

namespace fw {
namespace {

const DecimalText kLowestTone{"50", ""};
const DecimalText kHighestTone{"254", "1"};
constexpr int kHighestDcs = 777;
constexpr std::string_view kLowestToneText = "50.0";

size_t Count(std::string_view text, char c) {
    return std::count(text.begin(), text.end(), c);
}

bool HasAsciiLetter(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

bool HasNonAscii(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

NormalisedText Fine(std::string_view text) {
    return {std::string(text), {}};
}

// A text that should be a CTCSS value: letters or a second "." give the lowest tone, numbers are
// clamped into the tone range and given one decimal.
NormalisedText NumericToneClamp(std::string_view text) {
    if (HasAsciiLetter(text) || Count(text, '.') > 1)
        return Fine(kLowestToneText);
    const std::optional<DecimalText> value = ParseDecimal(text);
    if (!value)
        return {std::string(text), NotAFloatMessage(text)};
    if (CompareDecimal(*value, kHighestTone) > 0)
        return Fine(FormatDecimal(kHighestTone, 1));
    if (CompareDecimal(*value, kLowestTone) < 0)
        return Fine(kLowestToneText);
    return Fine(FormatDecimal(*value, 1));
}

// "D", digits, then `polarity` ("N" or "I") as the only letters of their kind, no ".".
bool IsDcsForm(std::string_view text, char polarity) {
    const char other = polarity == 'N' ? 'I' : 'N';
    return Count(text, 'D') == 1 && text.front() == 'D' && Count(text, polarity) == 1 &&
           text.back() == polarity && Count(text, '.') == 0 && Count(text, other) == 0;
}

NormalisedText FiveCharacters(std::string_view text) {
    if (Count(text, 'D') != 1 || text.front() != 'D')
        return NumericToneClamp(text);
    for (const char polarity : {'I', 'N'}) {
        if (!IsDcsForm(text, polarity))
            continue;
        const std::string_view digits = text.substr(1, 3);
        const std::optional<int> code = ParseDigits(digits);
        if (!code)
            return {std::string(text), NotAnIntegerMessage(digits)};
        if (*code > kHighestDcs)
            return Fine(std::string("D777") + polarity);
        return Fine(text);
    }
    return Fine(kLowestToneText);
}

// Short DCS texts are padded with zeros to three digits: D23N becomes D023N, D5I becomes D005I.
NormalisedText ShortDcs(std::string_view text, std::string_view padding) {
    for (const char polarity : {'I', 'N'}) {
        if (IsDcsForm(text, polarity))
            return Fine(std::string(padding) + std::string(text.substr(1)));
    }
    return NumericToneClamp(text);
}

}  // namespace

NormalisedText NormaliseToneText(std::string_view text, Language language) {
    // "无" is caught by the non-ASCII test; any Chinese text means no tone.
    if (IsEmptyText(std::string(text)) || HasNonAscii(text))
        return Fine(NoToneText(language));
    switch (text.size()) {
        case 1:
            return Fine(kLowestToneText);
        case 2:
            return NumericToneClamp(text);
        case 3:
            return ShortDcs(text, "D00");
        case 4:
            if (text == "None")
                return Fine(text);
            return ShortDcs(text, "D0");
        case 5:
            return FiveCharacters(text);
        default:
            // Six or more characters: only the last one counts for a DCS text.
            if (text.back() == 'N')
                return Fine("D023N");
            if (text.back() == 'I')
                return Fine("D023I");
            return NumericToneClamp(text);
    }
}

}  // namespace fw
