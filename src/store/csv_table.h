#pragma once
// Comma-separated tables as spreadsheets and other radio tools write them: an optional UTF-8
// byte-order mark, lines ended by CR LF or LF, fields in double quotes where they hold a comma,
// a quote or a line end ("" inside stands for one quote), and lines starting with "#" taken as
// comments. Blanks belong to the field; nothing is trimmed here.

#include <string>
#include <string_view>
#include <vector>

namespace fw {

struct CsvRecord {
    int line = 0;  // the file line the record starts on, counting from 1
    std::vector<std::string> cells;
};

struct CsvTable {
    std::vector<CsvRecord> records;  // blank lines and comment lines left out
    int unclosedQuoteLine = 0;       // the line of a quote that never closes; 0 when none
};

CsvTable ParseCsv(std::string_view text);

// One record and its CR LF; a cell is quoted only when it must be.
std::string CsvLine(const std::vector<std::string>& cells);

}  // namespace fw
