// freqwriter-cli report run as a user runs it: a plan file in, an A4 PDF out, or one line on
// standard error, exit status 1 and no file at all.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/pdf_text.h"
#include "support/radiosim_process.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

const std::string kData = FW_TEST_DATA_DIR;

using CliRun = test::ProcessResult;

CliRun Report(std::vector<std::string> args) {
    args.insert(args.begin(), {test::CliPath(), "report"});
    // No display and no platform chosen: the command must manage on its own.
    return test::RunProcess(args, 60, {"QT_QPA_PLATFORM", "DISPLAY"});
}

std::vector<std::string> Words(const std::string& pdf) {
    const auto pages = test::ReadPdfWords(pdf);
    EXPECT_TRUE(pages && pages->size() == 1);
    if (!pages || pages->empty())
        return {};
    EXPECT_NEAR(pages->front().widthMm, 210, 0.5);
    EXPECT_NEAR(pages->front().heightMm, 297, 0.5);
    // Reading order: line by line (baselines within a millimetre), then left to right.
    auto words = pages->front().words;
    auto baseline = [](const test::PdfWord& w) { return w.yMin + 0.805 * (w.yMax - w.yMin); };
    std::sort(words.begin(), words.end(),
              [&](const auto& a, const auto& b) { return baseline(a) < baseline(b); });
    for (size_t start = 0, end = 0; start < words.size(); start = end) {
        while (end < words.size() && baseline(words[end]) - baseline(words[start]) < 1)
            ++end;
        std::sort(words.begin() + start, words.begin() + end,
                  [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    }
    std::vector<std::string> texts;
    for (const auto& w : words)
        texts.push_back(w.text);
    return texts;
}

// Each text is present, and they come in this order in the file's reading order.
void ExpectInOrder(const std::vector<std::string>& words, const std::vector<std::string>& texts) {
    auto from = words.begin();
    for (const auto& t : texts) {
        auto at = std::find(from, words.end(), t);
        ASSERT_NE(at, words.end()) << "\"" << t << "\" missing or out of order";
        from = at + 1;
    }
}

TEST(ReportCommand, WritesTheChannelsInUseInTheCurrentLanguage) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> inOrder;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases{
        // Rows 1, 3 and 5 have frequencies; the row with only tones (4) is left out.
        {{kData + "/radio_unusual_zh.qz"},
         {"信道信息", "435.12500", "145.50000", "144.55000", "1150.100000"},
         {"D754N", "Channel"}},
        // A Chinese file printed from the English side is converted first, as Open does.
        {{kData + "/radio_unusual_zh.qz", "--english"},
         {"Channel", "Information", "435.12500", "High", "144.55000", "Low"},
         {"D754N"}},
        {{kData + "/english_plan.qz", "--english"},
         {"Channel", "Information", "435.12500", "146.52000", "D023N"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        test::TempDir dir;
        const std::string out = dir.Path("report.pdf");
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"-o", out});
        const CliRun run = Report(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const auto words = Words(out);
        ExpectInOrder(words, c.inOrder);
        for (const auto& t : c.absent)
            EXPECT_EQ(std::count(words.begin(), words.end(), t), 0) << t;
    }
}

TEST(ReportCommand, RefusesBadInputWithOneLineAndNoFile) {
    struct Case {
        const char* what;
        std::vector<std::string> args;  // "@" stands for the output path
        const char* message;
    };
    const std::vector<Case> cases{
        {"missing plan", {"/nonexistent/plan.qz", "-o", "@"}, "/nonexistent/plan.qz"},
        {"not a plan", {kData + "/radio_unusual.bin", "-o", "@"}, "not a channel plan file"},
        {"no output", {kData + "/english_plan.qz"}, "-o"},
        {"two plans", {kData + "/english_plan.qz", kData + "/english_plan.qz", "-o", "@"}, ""},
        {"unknown option", {kData + "/english_plan.qz", "--landscape", "-o", "@"}, "--landscape"},
        {"folder missing", {kData + "/english_plan.qz", "-o", "@/sub/report.pdf"}, "Cannot create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        std::vector<std::string> args = c.args;
        for (auto& a : args) {
            if (a[0] == '@')
                a = dir.Path("report.pdf") + a.substr(1);
        }
        const CliRun run = Report(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.err.rfind("freqwriter-cli report: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(test::ListDir(dir.path()), "");
    }
}

}  // namespace
}  // namespace fw
