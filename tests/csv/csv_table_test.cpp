/*
 * Checks the CSV reader and writer. ParseCsv gives records of cells, each with the line it starts
 * on, and the line of any quote left open, with 0 when every quote closes. CsvLine writes one
 * record, quoting only the cells that need it, and its output must parse back to the same cells.
 */
#include <gtest/gtest.h>

#include "store/csv_table.h"

namespace fw {
namespace {

std::vector<std::vector<std::string>> Cells(const CsvTable& table) {
    std::vector<std::vector<std::string>> cells;
    for (const auto& record : table.records)
        cells.push_back(record.cells);
    return cells;
}

// Collects the line each record starts on, counting from 1.
std::vector<int> Lines(const CsvTable& table) {
    std::vector<int> lines;
    for (const auto& record : table.records)
        lines.push_back(record.line);
    return lines;
}

TEST(CsvTable, MarkCommentsLineEndsAndQuotes) {
    // A mark, a comment, CR LF and LF mixed, a blank line, a quoted comma, a doubled quote and a
    // line end inside quotes (the next record starts two lines further on).
    const std::string text =
        "\xEF\xBB\xBF"
        "# exported for the club net\r\n"
        "Location,Name,Frequency\r\n"
        "1,\"Net, main\",446.00625\n"
        "\r\n"
        "2,\"say \"\"hi\"\"\",\"462.5625\"\r\n"
        "3,\"two\nlines\",476.425\n"
        "4, blank ,\n"
        "#5,commented out,145.5";
    const CsvTable table = ParseCsv(text);
    EXPECT_EQ(table.unclosedQuoteLine, 0);
    const std::vector<std::vector<std::string>> expected = {
        {"Location", "Name", "Frequency"},
        {"1", "Net, main", "446.00625"},
        {"2", "say \"hi\"", "462.5625"},
        {"3", "two\nlines", "476.425"},
        {"4", " blank ", ""},
    };
    // Spaces around a cell are kept, and a trailing comma gives an empty last cell.
    EXPECT_EQ(Cells(table), expected);
    EXPECT_EQ(Lines(table), (std::vector<int>{2, 3, 5, 6, 8}));
}

TEST(CsvTable, UnclosedQuoteRunsToTheEnd) {
    const CsvTable table = ParseCsv("a,b\n1,\"open\n2,x\n");
    ASSERT_EQ(table.records.size(), 2u);
    EXPECT_EQ(table.unclosedQuoteLine, 2);
    EXPECT_EQ(table.records[1].cells, (std::vector<std::string>{"1", "open\n2,x\n"}));
}

TEST(CsvTable, LinesQuoteOnlyWhatNeedsIt) {
    const std::vector<std::string> cells = {"", "plain", "a,b", "say \"x\"", "two\nlines", " lead"};
    const std::string line = CsvLine(cells);
    // Only the cells with a comma, a quote or a line end are quoted. Doubled quotes stand for one,
    // and the line ends with CR LF.
    EXPECT_EQ(line, ",plain,\"a,b\",\"say \"\"x\"\"\",\"two\nlines\", lead\r\n");
    EXPECT_EQ(ParseCsv(line).records.at(0).cells, cells);
}

}  // namespace
}  // namespace fw
