/*
 * Reads a comma-separated table into records and writes one record back. ParseCsv walks the text
 * byte by byte. The quoted flag says whether commas and line ends belong to the cell. The line
 * count is kept in step with the file, so each record knows where it began, even when a quoted
 * cell spans several lines. CsvLine is the reverse for a single record.
 */
#include "store/csv_table.h"

#include "store/comma_text.h"

namespace fw {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// Steps over one line end (CR LF, LF or a lone CR) at `at`; returns the position after it.
size_t SkipLineEnd(std::string_view text, size_t at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')
        return at + 2;
    return at + 1;
}

bool IsBlank(const CsvRecord& record) {
    return record.cells.size() == 1 &&
           record.cells[0].find_first_not_of(" \t") == std::string::npos;
}

}  // namespace

CsvTable ParseCsv(std::string_view text) {
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    CsvTable table;
    int line = 1;
    size_t at = 0;
    while (at < text.size()) {
        CsvRecord record;
        record.line = line;
        // A '#' counts as a comment only as the first byte of a record; inside a quoted cell that
        // runs over lines it is cell text.
        if (text[at] == '#') {
            while (at < text.size() && !IsLineEnd(text[at]))
                ++at;
            if (at < text.size())
                at = SkipLineEnd(text, at);
            ++line;
            continue;
        }
        std::string cell;
        bool quoted = false;
        bool recordDone = false;
        while (at < text.size() && !recordDone) {
            const char c = text[at];
            if (quoted) {
                if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                    cell += '"';
                    at += 2;
                } else if (c == '"') {
                    quoted = false;
                    ++at;
                } else {
                    // A line end inside quotes still moves the count: an LF, or a CR not followed
                    // by LF, so a CR LF counts once.
                    if (c == '\n' || (c == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')))
                        ++line;
                    cell += c;
                    ++at;
                }
            } else if (c == '"') {
                quoted = true;
                ++at;
            } else if (c == ',') {
                record.cells.push_back(std::move(cell));
                cell.clear();
                ++at;
            } else if (IsLineEnd(c)) {
                at = SkipLineEnd(text, at);
                ++line;
                recordDone = true;
            } else {
                cell += c;
                ++at;
            }
        }
        // An unclosed quote has taken the rest of the text into this cell, and the record's first
        // line is kept for the message.
        if (quoted && table.unclosedQuoteLine == 0)
            table.unclosedQuoteLine = record.line;
        record.cells.push_back(std::move(cell));
        // A record is dropped only when it is one cell of spaces and tabs, so an empty line goes
        // but a line of bare commas stays.
        if (!IsBlank(record))
            table.records.push_back(std::move(record));
    }
    return table;
}

std::string CsvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            line += ',';
        const std::string& cell = cells[i];
        // Blanks need no quotes here, since ParseCsv keeps them inside the field.
        line += cell.find_first_of(",\"\r\n") == std::string::npos ? cell : QuoteField(cell);
    }
    return line + "\r\n";
}

}  // namespace fw
