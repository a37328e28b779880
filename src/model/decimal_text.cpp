/*
 * Handles decimals as digit strings. Parsing trims leading integer zeros and trailing fraction
 * zeros, and comparison relies on that. Formatting pads, rounds and carries on the digit
 * characters themselves. ParseDigits reads plain unsigned integers of up to nine digits.
 */
#include "model/decimal_text.h"

#include <algorithm>

namespace fw {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<DecimalText> ParseDecimal(std::string_view text) {
    // Without a point, substr(0, npos) makes `whole` the entire text and the fraction empty. A
    // second point lands in the fraction and fails the digit test, so "1.2.3" is refused. "" and
    // "." are refused because they have no digit.
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    const auto allDigits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), IsDigit);
    };
    if (!allDigits(whole) || !allDigits(fraction) || whole.size() + fraction.size() == 0) {
        return std::nullopt;
    }
    DecimalText value;
    // For all-zero input, find_first_not_of gives npos, clamped to the size, so "000" yields ""
    // and "007" yields "7".
    value.integerDigits =
        std::string(whole.substr(std::min(whole.find_first_not_of('0'), whole.size())));
    const size_t last = fraction.find_last_not_of('0');
    value.fractionDigits =
        last == std::string_view::npos ? std::string{} : std::string(fraction.substr(0, last + 1));
    return value;
}

// Leading zeros are gone, so a longer integer part is larger: "12" beats "9" on size alone.
int CompareDecimal(const DecimalText& a, const DecimalText& b) {
    if (a.integerDigits.size() != b.integerDigits.size()) {
        return a.integerDigits.size() < b.integerDigits.size() ? -1 : 1;
    }
    if (int c = a.integerDigits.compare(b.integerDigits); c != 0)
        return c < 0 ? -1 : 1;
    // Without trailing zeros a plain text comparison orders the fractions.
    const int c = a.fractionDigits.compare(b.fractionDigits);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string FormatDecimal(const DecimalText& value, int decimals) {
    std::string digits = value.integerDigits.empty() ? "0" : value.integerDigits;
    std::string fraction = value.fractionDigits;
    // Padding guarantees fraction[decimals] exists. For example, 2.5 at 3 decimals pads to "5000".
    fraction.resize(std::max<size_t>(fraction.size(), decimals + 1), '0');
    // Every value here is positive, so half away from zero means: the first dropped digit 5 or
    // more rounds up.
    const bool roundUp = fraction[decimals] >= '5';
    digits += fraction.substr(0, decimals);
    // 145.123455 at 5 decimals: the dropped digit '5' rounds up and "14512345" becomes "14512346",
    // giving "145.12346". Trailing nines carry: 9.996 at 2 decimals turns "999" into "000", then a
    // leading '1' makes "10.00".
    if (roundUp) {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    const size_t split = digits.size() - decimals;
    return decimals == 0 ? digits : digits.substr(0, split) + "." + digits.substr(split);
}

std::optional<int> ParseDigits(std::string_view text) {
    // Nine digits at most keeps n below 1,000,000,000, inside int. Leading zeros pass, so "007"
    // gives 7.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), IsDigit)) {
        return std::nullopt;
    }
    int n = 0;
    for (char c : text)
        n = n * 10 + (c - '0');
    return n;
}

}  // namespace fw
