/*
 * Converts between plan-file text and its lines, and between one line and its comma-separated
 * fields. SplitLines cuts text into lines and SplitCommaText cuts one line into fields.
 * JoinCommaText builds a line back, quoting a field through QuoteField only when NeedsQuotes finds
 * a byte the reader would take as a separator or a quote. The reader skips blanks around unquoted
 * fields, so only quoting keeps a blank inside a field.
 */
#include "store/comma_text.h"

namespace fw {
namespace {

bool IsBlankOrControl(char c) {
    const auto b = static_cast<unsigned char>(c);
    // This covers bytes 1 to 32, the space and the ASCII controls; NUL is left out, but
    // SplitCommaText cuts its line at the first NUL before asking.
    return b >= 1 && b <= 32;
}

bool NeedsQuotes(const std::string& field) {
    for (char c : field) {
        const auto b = static_cast<unsigned char>(c);
        // Any such byte would end or split an unquoted field on reading, so the field is quoted;
        // NUL counts here too, since b <= 32.
        if (b <= 32 || c == '"' || c == ',')
            return true;
    }
    return false;
}

// A quoted field from `at` (on the opening quote). Without a closing quote it runs to the end.
std::string QuotedField(std::string_view line, size_t& at) {
    std::string field;
    ++at;
    while (at < line.size()) {
        if (line[at] == '"') {
            // Two quotes in a row stand for one and do not close the field: after the opening
            // quote, the text a""b" yields a"b.
            if (at + 1 < line.size() && line[at + 1] == '"') {
                field += '"';
                at += 2;
                continue;
            }
            ++at;
            return field;
        }
        field += line[at++];
    }
    return field;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
    const size_t nul = text.find('\0');
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(at));
            break;
        }
        lines.emplace_back(text.substr(at, end - at));
        // Each CR, LF or CR LF ends one line. For example, "a\r\n\r\nb" gives "a", "" and "b",
        // while "a\n" gives only "a" because no text follows the last ending.
        at = end;
        if (text[at] == '\r')
            ++at;
        if (at < text.size() && text[at] == '\n')
            ++at;
    }
    return lines;
}

std::string JoinCommaText(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        const std::string& f = fields[i];
        line += NeedsQuotes(f) ? QuoteField(f) : f;
    }
    return line;
}

std::string QuoteField(std::string_view field) {
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::vector<std::string> SplitCommaText(std::string_view line) {
    const size_t nul = line.find('\0');
    if (nul != std::string_view::npos)
        line = line.substr(0, nul);
    std::vector<std::string> fields;
    size_t at = 0;
    auto skipBlanks = [&] {
        while (at < line.size() && IsBlankOrControl(line[at]))
            ++at;
    };
    skipBlanks();
    while (at < line.size()) {
        if (line[at] == '"') {
            fields.push_back(QuotedField(line, at));
        } else {
            const size_t start = at;
            // An unquoted field stops at a blank as well as at a comma, so the unquoted text a b
            // reads as two fields, a and b.
            while (at < line.size() && static_cast<unsigned char>(line[at]) > 32 &&
                   line[at] != ',') {
                ++at;
            }
            fields.emplace_back(line.substr(start, at - start));
        }
        skipBlanks();
        if (at < line.size() && line[at] == ',') {
            // Only a comma that is the very last byte adds the empty field: "a," gives "a" and "",
            // but "a, " gives only "a", because the blank is skipped and the loop ends.
            if (at + 1 == line.size())
                fields.emplace_back();
            ++at;
            skipBlanks();
        }
    }
    return fields;
}

}  // namespace fw
