// GBK conversion through the system's code page 936 tables. The system converts one character
// at a time here: a run containing one bad byte would otherwise fail (or be replaced) as a whole,
// and a byte that is no character must survive exactly as it does on Linux.
#include <windows.h>

#include <algorithm>

#include "model/gbk.h"

namespace fw {
namespace {

constexpr UINT kGbkCodePage = 936;
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// The system's code page 936 also maps GBK's user-defined areas, to the Private Use Area; the
// GBK table of Linux has no characters there, and the program follows Linux so that a text
// converts the same on both.
bool IsPrivateUse(char32_t c) {
    return c >= 0xE000 && c <= 0xF8FF;
}
// Linux drops the language tag characters when it converts to GBK; so does the program.
bool IsTag(char32_t c) {
    return c >= 0xE0000 && c <= 0xE007F;
}

// The length of the GBK character starting at `at`: 1 or 2, or 0 where the bytes there are no
// character (0xFF, a lead byte without a proper trail byte, or one cut off at the end). 0x80
// alone is the euro sign.
size_t GbkCharacterLength(std::string_view in, size_t at) {
    const auto lead = static_cast<unsigned char>(in[at]);
    if (lead <= 0x80)
        return 1;
    if (lead == 0xFF || at + 1 >= in.size())
        return 0;
    const auto trail = static_cast<unsigned char>(in[at + 1]);
    return trail < 0x40 || trail == 0x7F || trail == 0xFF ? 0 : 2;
}

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The character one GBK character's bytes stand for, or 0 when they stand for none.
char32_t DecodeCharacter(std::string_view bytes) {
    wchar_t wide[2];
    const int n = MultiByteToWideChar(kGbkCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                      static_cast<int>(bytes.size()), wide, 2);
    if (n != 1 || IsPrivateUse(wide[0]))
        return 0;
    return static_cast<char32_t>(wide[0]);
}

// Unicode scalar value and length of the UTF-8 sequence at `at`; length 0 where it is no valid
// sequence (stray or missing continuation bytes, overlong forms, surrogates, beyond U+10FFFF).
struct CodePoint {
    char32_t value = 0;
    size_t length = 0;
};
CodePoint NextCodePoint(std::string_view in, size_t at) {
    const auto lead = static_cast<unsigned char>(in[at]);
    if (lead < 0x80)
        return {lead, 1};
    struct Form {
        unsigned char mask, bits;
        size_t length;
        char32_t minimum;
    };
    static constexpr Form kForms[] = {
        {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    for (const Form& form : kForms) {
        if ((lead & form.mask) != form.bits)
            continue;
        if (at + form.length > in.size())
            return {};
        char32_t value = lead & static_cast<unsigned char>(~form.mask);
        for (size_t i = 1; i < form.length; ++i) {
            const auto next = static_cast<unsigned char>(in[at + i]);
            if ((next & 0xC0) != 0x80)
                return {};
            value = value << 6 | (next & 0x3F);
        }
        if (value < form.minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return {};
        return {value, form.length};
    }
    return {};
}

// Appends the GBK form of `c`; false when GBK has none.
bool AppendGbk(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return true;
    }
    if (IsTag(c))
        return true;
    if (c > 0xFFFF || IsPrivateUse(c))
        return false;  // GBK holds nothing beyond the basic plane
    const wchar_t wide = static_cast<wchar_t>(c);
    char gbk[4];
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(kGbkCodePage, WC_NO_BEST_FIT_CHARS, &wide, 1, gbk,
                                      sizeof gbk, nullptr, &usedDefault);
    if (n <= 0 || usedDefault)
        return false;
    out.append(gbk, static_cast<size_t>(n));
    return true;
}

// Converts the GBK character at `at`, appending its UTF-8 form; how many bytes it took, 0 where
// the bytes there are no character.
size_t GbkStep(std::string_view in, size_t at, std::string& out) {
    const size_t length = GbkCharacterLength(in, at);
    if (length == 1 && static_cast<unsigned char>(in[at]) < 0x80) {
        out += in[at];
        return 1;
    }
    if (length == 0)
        return 0;
    const char32_t c = DecodeCharacter(in.substr(at, length));
    if (c == 0)
        return 0;
    AppendUtf8(c, out);
    return length;
}

// The same from UTF-8 to GBK.
size_t Utf8Step(std::string_view in, size_t at, std::string& out) {
    const CodePoint c = NextCodePoint(in, at);
    return c.length != 0 && AppendGbk(c.value, out) ? c.length : 0;
}

// Both directions walk the input one character at a time; on a sequence that has no form on the
// other side, onBad(position, out) appends its replacement and returns how many bytes to skip,
// or -1 to give up.
template <typename Step, typename OnBad>
bool Convert(std::string_view in, std::string& out, Step step, OnBad onBad) {
    for (size_t at = 0; at < in.size();) {
        if (const size_t used = step(in, at, out); used != 0) {
            at += used;
            continue;
        }
        const long skip = onBad(at, out);
        if (skip < 0)
            return false;
        at += static_cast<size_t>(skip);
    }
    return true;
}

size_t Utf8SequenceLength(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

long GiveUp(size_t, std::string&) {
    return -1;
}

}  // namespace

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
    std::string out;
    if (!Convert(gbk, out, GbkStep, GiveUp))
        return std::nullopt;
    return out;
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    std::string out;
    if (!Convert(utf8, out, Utf8Step, GiveUp))
        return std::nullopt;
    return out;
}

std::string GbkToUtf8Lossy(std::string_view gbk) {
    std::string out;
    Convert(gbk, out, GbkStep, [](size_t, std::string& o) {
        o += kReplacement;
        return 1L;
    });
    return out;
}

std::string Utf8ToGbkLossy(std::string_view utf8) {
    std::string out;
    Convert(utf8, out, Utf8Step, [utf8](size_t at, std::string& o) {
        o += '?';
        const size_t n = Utf8SequenceLength(static_cast<unsigned char>(utf8[at]));
        return static_cast<long>(std::min(n, utf8.size() - at));
    });
    return out;
}

}  // namespace fw
