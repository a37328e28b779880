#pragma once
// Reading numbers out of plan texts the way the radio's texts have always been read: a decimal
// number (with '.' as the point, whatever the process locale), and whole numbers that must fit
// 32 bits. A text that is no number gives nullopt, never a guess.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// A decimal number: optional blanks around it, an optional sign, digits with at most one '.',
// an optional exponent. "abc", "", "1,5", "inf" and "0x10" are no numbers.
std::optional<double> ParseDecimalNumber(std::string_view text);

// The value written with at most 15 significant digits and no trailing zeros, '.' as the point
// ("670", "670.5", "1e+15"); this drops the binary noise of a product such as 136.0125 * 100000.
std::string FormatSignificant15(double value);

// A whole decimal number in the 32-bit signed range: an optional sign and digits only.
std::optional<int32_t> ParseInteger(std::string_view text);

// The CTCSS and frequency rule: `text` as a decimal number times `factor`, written with 15
// significant digits and read back as a whole number. "67.05" * 10 is 670.5: no whole number.
std::optional<int32_t> ScaledInteger(std::string_view text, double factor);

}  // namespace fw
