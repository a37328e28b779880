/*
 * Parses and formats numbers from plan texts without locale dependence, through from_chars and
 * to_chars. ParseDecimalNumber trims blanks, strips one sign and checks the shape before
 * from_chars runs. ParseInteger reads digits strictly into 32 bits. ScaledInteger joins them: it
 * scales a decimal, writes it with 15 significant digits, and requires that text to read back as a
 * whole number.
 */
#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace fw {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with at most one point and at least one digit, then an optional exponent. Checked
// here so that from_chars never sees "inf", "nan" or hexadecimal forms.
bool LooksDecimal(std::string_view s) {
    size_t i = 0;
    size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            ++digits;
        } else if (s[i] == '.' && !point) {
            // A second point ends the scan and then fails the exponent test; "." alone fails for
            // having no digit.
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return false;
    if (i == s.size())
        return true;
    if (s[i] != 'e' && s[i] != 'E')
        return false;
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // "1e" and "1e+" have no exponent digits and are refused.
    if (i == s.size())
        return false;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i]))
            return false;
    }
    return true;
}

}  // namespace

std::optional<double> ParseDecimalNumber(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (!LooksDecimal(s))
        return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Catches overflowing exponents such as "1e400", which from_chars reports as out of range.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    // The sign is applied after parsing because the shape check and from_chars see only the
    // unsigned part.
    return negative ? -value : value;
}

std::string FormatSignificant15(double value) {
    char buffer[64];
    auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // Conversion failure gives an empty string, which ParseInteger then refuses.
    if (ec != std::errc())
        return {};
    return std::string(buffer, end);
}

std::optional<int32_t> ParseInteger(std::string_view text) {
    std::string_view s = text;
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty())
        return std::nullopt;
    int64_t value = 0;
    for (char c : s) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Allows one past INT32_MAX so that "-2147483648" parses, and stops long digit runs before
        // int64 could overflow.
        if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // "+2147483648" passed the loop limit but is refused here.
    if (value > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> ScaledInteger(std::string_view text, double factor) {
    auto value = ParseDecimalNumber(text);
    if (!value)
        return std::nullopt;
    // "136.0125" with factor 100000 formats as "13601250" and parses; "67.05" times 10 formats as
    // "670.5", which ParseInteger refuses.
    return ParseInteger(FormatSignificant15(*value * factor));
}

}  // namespace fw
