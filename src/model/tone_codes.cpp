#include "model/tone_codes.h"

#include "model/gbk.h"
#include "model/number_text.h"
#include "model/vocabulary.h"

namespace fw {
namespace {

constexpr uint16_t kDcsFlag = 0x0800;
constexpr uint16_t kDcsNormal = 0x2000;
constexpr uint16_t kDcsInverted = 0xA000;

// Tenths of a hertz. Codes are 16 bits wide; a larger number keeps its low 16 bits, as the
// radio's field would.
std::optional<uint16_t> CtcssCode(std::string_view text) {
    auto tenths = ScaledInteger(text, 10.0);
    if (!tenths)
        return std::nullopt;
    return static_cast<uint16_t>(*tenths);
}

// Each digit is read as a decimal digit; an 8 or 9 is not refused and spills into the next
// octal place, as it always has.
std::optional<uint16_t> DcsCode(std::string_view threeDigits) {
    unsigned code = 0;
    for (char c : threeDigits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        code = (code * 8) | static_cast<unsigned>(c - '0');
    }
    return static_cast<uint16_t>(code | kDcsFlag);
}

// A five-character text: "Dabc?" is a DCS code (the fifth character is not looked at here),
// anything else the CTCSS rule.
std::optional<uint16_t> InnerCode(std::string_view text) {
    if (text[0] == 'D') {
        return DcsCode(text.substr(1, 3));
    }
    return CtcssCode(text);
}

}  // namespace

std::optional<uint16_t> ToneTextToCode(std::string_view text) {
    if (text.empty() || text == " " || text == "None" || text == Gbk("无")) {
        return kNoTone;
    }
    if (text.size() != 5) {
        return CtcssCode(text);
    }
    auto inner = InnerCode(text);
    if (!inner)
        return std::nullopt;
    switch (text[4]) {
        case 'I':
            return static_cast<uint16_t>(*inner | kDcsInverted);
        case 'N':
            return static_cast<uint16_t>(*inner | kDcsNormal);
        default:
            return *inner;
    }
}

std::optional<std::string> ToneCodeToText(uint16_t code, Language language) {
    if (code == kNoTone)
        return NoToneText(language);
    const unsigned top = code >> 12;
    if (top == 0) {
        return std::to_string(code / 10) + "." + std::to_string(code % 10);
    }
    char polarity = 0;
    if (top == 0xA)
        polarity = 'I';
    if (top == 0x2)
        polarity = 'N';
    if (polarity == 0)
        return std::nullopt;
    std::string text = "D";
    for (int shift : {6, 3, 0})
        text += static_cast<char>('0' + ((code >> shift) & 7));
    text += polarity;
    return text;
}

}  // namespace fw
