#pragma once
// The radio's 16-bit tone codes and the tone texts of the grid's tone columns. 0xFFFF is no
// tone; CTCSS tones are tenths of a hertz; DCS codes carry the octal code, bit 11 and the
// polarity in the top nibble (0x2 normal, 0xA inverted).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/language.h"

namespace fw {

constexpr uint16_t kNoTone = 0xFFFF;

// Language-independent: "无", "None", "" and " " are no tone. nullopt when the text is no
// number (a conversion error): "D12", "abc", "67.05".
std::optional<uint16_t> ToneTextToCode(std::string_view text);

// The tone text of `code`; nullopt for codes whose top nibble is not 0, 2 or A (other than
// 0xFFFF): the caller then leaves the field as it was.
std::optional<std::string> ToneCodeToText(uint16_t code, Language language);

}  // namespace fw
