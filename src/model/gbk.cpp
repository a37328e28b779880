/*
 * Converts between GBK and UTF-8 through iconv, using one converter per direction per thread. All
 * four public functions share the same loop in Run. They differ only in what happens at a sequence
 * the target cannot express: the exact forms give up and return nullopt, while the lossy forms
 * append a replacement and skip ahead. Run resets the iconv shift state before starting and after
 * each skip, and flushes it at the end.
 */
#include "model/gbk.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace fw {
namespace {

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        // iconv_open reports failure with (iconv_t)-1, not null, so throwing here means a
        // Converter never exists without a working descriptor.
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("text conversion from ") + from + " to " + to +
                                     " is not available");
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input; on a bad sequence calls onBad(input position) which returns how
    // many input bytes to skip and appends its own replacement, or -1 to give up.
    template <typename OnBad>
    bool Run(std::string_view in, std::string& out, OnBad onBad) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        const char* src = in.data();
        size_t srcLeft = in.size();
        char buffer[256];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            // iconv advances src, srcLeft and dst itself; what it wrote is appended before the
            // result is checked, so output made before an error is kept.
            size_t r = iconv(cd_, const_cast<char**>(&src), &srcLeft, &dst, &dstLeft);
            out.append(buffer, dst - buffer);
            if (r != static_cast<size_t>(-1)) {
                continue;
            }
            // E2BIG only means the 256-byte buffer is full; the loop empties it and resumes from
            // where iconv stopped.
            if (errno == E2BIG) {
                continue;
            }
            // EILSEQ or EINVAL (a sequence cut short at the end).
            long skip = onBad(static_cast<size_t>(src - in.data()), out);
            if (skip < 0) {
                return false;
            }
            src += skip;
            srcLeft -= static_cast<size_t>(skip);
            // Clears the partial state left by the bad sequence so the skipped-to position
            // converts from a clean start.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        // A null input asks iconv to write any pending shift sequence, which completes the output.
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, dst - buffer);
        return true;
    }

private:
    iconv_t cd_;
};

// iconv descriptors are not safe to share between threads; each thread gets its own.
Converter& FromGbk() {
    thread_local Converter c("UTF-8", "GBK");
    return c;
}
Converter& ToGbk() {
    thread_local Converter c("GBK", "UTF-8");
    return c;
}

size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // Continuation bytes and invalid leads count as one byte, so a lossy skip always moves
    // forward.
    return 1;
}

}  // namespace

std::optional<std::string> GbkToUtf8(std::string_view gbk) {
    std::string out;
    if (!FromGbk().Run(gbk, out, [](size_t, std::string&) { return -1L; })) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> Utf8ToGbk(std::string_view utf8) {
    std::string out;
    if (!ToGbk().Run(utf8, out, [](size_t, std::string&) { return -1L; })) {
        return std::nullopt;
    }
    return out;
}

std::string GbkToUtf8Lossy(std::string_view gbk) {
    std::string out;
    FromGbk().Run(gbk, out, [](size_t, std::string& o) {
        o += "\xEF\xBF\xBD";
        return 1L;
    });
    return out;
}

std::string Utf8ToGbkLossy(std::string_view utf8) {
    std::string out;
    ToGbk().Run(utf8, out, [utf8](size_t at, std::string& o) {
        o += '?';
        size_t n = Utf8SequenceLength(static_cast<unsigned char>(utf8[at]));
        // Capped at the bytes left: a three-byte lead as the final byte skips 1, so srcLeft never
        // wraps below zero.
        return static_cast<long>(std::min(n, utf8.size() - at));
    });
    return out;
}

}  // namespace fw
