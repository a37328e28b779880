#pragma once
// Decimal numbers as the user typed them: digits with at most one ".". Comparing and rounding
// work on the digits themselves, so 145.123455 rounds up although its nearest double lies below
// the half, and no machine locale can turn the "." into something else.

#include <optional>
#include <string>
#include <string_view>

namespace fw {

struct DecimalText {
    std::string integerDigits;   // no leading zeros; empty for a zero integer part
    std::string fractionDigits;  // no trailing zeros
};

// Digits with at most one "." and at least one digit ("5", ".5", "5."); nullopt otherwise.
std::optional<DecimalText> ParseDecimal(std::string_view text);

// -1, 0 or 1 as a is less than, equal to or greater than b.
int CompareDecimal(const DecimalText& a, const DecimalText& b);

// The value with exactly `decimals` decimals, rounded half away from zero, at least one integer
// digit ("0.00000" style).
std::string FormatDecimal(const DecimalText& value, int decimals);

// Only the digits 0 to 9 ("123"); nullopt for anything else, signs and blanks included.
std::optional<int> ParseDigits(std::string_view text);

}  // namespace fw
