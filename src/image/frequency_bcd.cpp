#include "image/frequency_bcd.h"

#include "model/number_text.h"

namespace fw {

std::string BcdToFrequencyText(uint32_t value) {
    auto digit = [value](int i) { return static_cast<unsigned>((value >> (4 * i)) & 0xF); };
    if (digit(7) >= 10)
        return {};
    std::string text;
    if (digit(7) != 0)
        text += std::to_string(digit(7));
    if (!text.empty() || digit(6) != 0)
        text += std::to_string(digit(6));
    if (text.empty() && digit(5) == 0) {
        text = "0.";
    } else {
        text += std::to_string(digit(5)) + ".";
    }
    for (int i = 4; i >= 0; --i)
        text += std::to_string(digit(i));
    return text;
}

std::optional<uint32_t> FrequencyTextToBcd(std::string_view text) {
    auto mhz = ParseDecimalNumber(text);
    if (!mhz)
        return std::nullopt;
    // Fifteen significant digits drop the binary noise of the product (136.0125 gives
    // 13601250); every character that is no digit (point, sign, exponent) is passed over.
    uint32_t value = 0;
    for (char c : FormatSignificant15(*mhz * 100000.0)) {
        if (c >= '0' && c <= '9')
            value = (value << 4) + static_cast<uint32_t>(c - '0');
    }
    return value;
}

}  // namespace fw
