/*
 * Runs pdftotext with -bbox on a PDF and parses the markup it prints, one line at a time, with two
 * regexes. A page line starts a new PdfPage. Each word line after it is added to the most recent
 * page. All sizes and corners are converted from points to millimetres, and XML entities in the
 * word text are turned back into characters.
 */
#include "support/pdf_text.h"

#include "support/radiosim_process.h"

#include <array>
#include <regex>
#include <sstream>

namespace fw::test {
namespace {

// One point is 1/72 inch and an inch is 25.4 mm, so an A4 width of 595.28 pt becomes about 210 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

// &amp; is replaced last so that an escaped entity stays literal: "&amp;lt;" becomes "&lt;", not
// "<".
std::string Unescape(std::string s) {
    static const std::array<std::pair<const char*, const char*>, 5> kEntities{
        {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}}};
    for (const auto& [from, to] : kEntities) {
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1)) {
            s.replace(at, std::string(from).size(), to);
        }
    }
    return s;
}

}  // namespace

std::optional<std::vector<PdfPage>> ReadPdfWords(const std::string& path) {
    const ProcessResult run = RunProcess({"pdftotext", "-bbox", path, "-"});
    // A non-zero exit gives nullopt, and so does a pdftotext that could not be started, since its
    // status is then -1.
    if (run.status != 0)
        return std::nullopt;
    const std::string& html = run.out;

    static const std::regex kPage(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const std::regex kWord(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfPage> pages;
    std::istringstream lines(html);
    std::smatch m;
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, m, kPage)) {
            pages.push_back({std::stod(m[1]) * kMmPerPoint, std::stod(m[2]) * kMmPerPoint, {}});
        } else if (std::regex_search(line, m, kWord) && !pages.empty()) {
            pages.back().words.push_back(
                {Unescape(m[5]), std::stod(m[1]) * kMmPerPoint, std::stod(m[2]) * kMmPerPoint,
                 std::stod(m[3]) * kMmPerPoint, std::stod(m[4]) * kMmPerPoint});
        }
    }
    return pages;
}

}  // namespace fw::test
