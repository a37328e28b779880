/*
 * Builds a short, printable UTF-8 quotation of a GBK text for messages. At most kBytesLooked input
 * bytes are converted lossily. Up to kQuotedCharacters characters are then copied with control
 * bytes escaped, and an ellipsis marks any cut.
 */
#include "model/message_text.h"

#include <cstdio>

#include "model/gbk.h"

namespace fw {
namespace {

// A GBK character takes at most two bytes: this many hold more than the characters shown.
constexpr std::size_t kBytesLooked = 4 * kQuotedCharacters;

std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    // Continuation bytes count as one, so the walk advances even on a stray byte.
    return lead >= 0xC0 ? 2 : 1;
}

}  // namespace

std::string QuotedText(std::string_view gbk) {
    const std::string utf8 = GbkToUtf8Lossy(gbk.substr(0, kBytesLooked));
    std::string out;
    std::size_t at = 0;
    for (std::size_t shown = 0; at < utf8.size() && shown < kQuotedCharacters; ++shown) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            // ESC (0x1B) becomes \x1B: four characters plus the terminator fill escaped[5].
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
            ++at;
            continue;
        }
        const std::size_t length = Utf8Length(byte);
        out.append(utf8, at, length);
        at += length;
    }
    // The ellipsis appears when characters were left over or the input was longer than the bytes
    // looked at.
    if (at < utf8.size() || gbk.size() > kBytesLooked)
        out += "…";
    return out;
}

}  // namespace fw
