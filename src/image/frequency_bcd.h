#pragma once
// Frequencies as the radio stores them: the frequency in 10 Hz units as eight packed BCD digits
// (435.12500 MHz is 0x43512500, stored little-endian as 00 25 51 43).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

// "435.12500" from 0x43512500; the empty text when the top digit is 10 or more. A nibble from
// 10 to 15 below the top is written as its two-digit decimal value.
std::string BcdToFrequencyText(uint32_t value);

// The text in MHz as packed BCD of its 10 Hz count (only the last eight digits survive);
// nullopt when the text is no number. Exact for every text of the form "ddd.ddddd".
std::optional<uint32_t> FrequencyTextToBcd(std::string_view text);

}  // namespace fw
