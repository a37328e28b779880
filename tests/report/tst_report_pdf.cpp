// The channel report as a PDF: every text where the layout puts it, read back from the file
// with pdftotext, in both languages, for channels in use and for a plan without any.

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <optional>

#include "model/gbk.h"
#include "model/vocabulary.h"
#include "report/report_content.h"
#include "report/report_layout.h"
#include "report/report_pdf.h"
#include "support/pdf_text.h"
#include "support/qt/report_fixtures.h"

namespace fw {
namespace {

// The printed form's measurements, in millimetres, written out here rather than taken from the
// program's layout table, so a wrong number there shows up.
namespace mm {
// Every x and y below is measured from the sheet's top-left corner, and each x gets kMargin added.
constexpr double kMargin = 10.0;
// The headings row's box starts at 10 + 11.38 = 21.38 mm.
constexpr double kHeaderHeight = 11.38;
// The first channel line starts at 10 + 11.38 + 9.26 = 30.64 mm.
constexpr double kTitleBandHeight = 9.26;
// Each further channel line is 8.47 mm lower, so lines start at 30.64, 39.11 and 47.58 mm.
constexpr double kDetailHeight = 8.47;
// The footer starts at 297 − 10 − 10.58 = 276.42 mm on A4.
constexpr double kFooterHeight = 10.58;
// The gap between a box's top and the top of its text.
constexpr double kTextTop = 2.12;
// The title's right edge stands at 10 + 99.75 = 109.75 mm.
constexpr double kTitleRight = 99.75;
// The page label's line is 6.35 mm below the footer date's line.
constexpr double kFooterLabelTop = 6.35;
// The left edge of the page number's box, measured from the margin.
constexpr double kPageNumberX = 10.58;
constexpr int kTitlePoints = 15;
constexpr int kTextPoints = 10;
// Heading centres are measured from the margin. They differ slightly from the field centres below
// them.
constexpr std::array<double, kColumnCount> kHeadingCentre{4.63,   19.18,  42.99,  66.15,  89.96,
                                                          111.79, 129.25, 146.18, 165.76, 182.56};
constexpr std::array<double, kColumnCount> kFieldCentre{3.70,   19.58,  43.39,  67.20,  91.02,
                                                        112.18, 129.38, 146.58, 165.10, 181.90};
}  // namespace mm
using test::PdfWord;

// Used for both baselines and edges.
constexpr double kToleranceMm = 0.5;
// One point is 1/72 inch, about 0.3528 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;
// Arial's (and Liberation Sans') ascent and a digit's advance, in ems: the report puts every
// box's baseline one Latin ascent below the box's top.
constexpr double kLatinAscent = 0.905;
// At 10 pt a digit is 1.96 mm wide, which puts the right edge of a one-digit page number at 10 +
// 10.58 + 1.96 = 22.54 mm.
constexpr double kDigitAdvance = 0.556;

// pdftotext names a few Han glyphs by their radical twins (the font draws both with one glyph);
// fold those, and full-width forms, before comparing texts.
QString Fold(QString s) {
    s.replace(QChar(0x2EDA), QChar(0x9875));  // ⻚ -> 页
    // NFKC turns full-width forms, such as the full-width colon in the page label, into their
    // plain forms, so the PDF's text and the expected text meet in one form.
    s = s.normalized(QString::NormalizationForm_KC);
    // Spaces are removed because pdftotext splits words at them, and the row text is built by
    // joining words without separators.
    s.remove(QLatin1Char(' '));
    return s;
}

// Taken from the middle of the word's box, so texts in different fonts on one line still share a
// baseline.
double BaselineOf(const PdfWord& w) {
    // Both fonts put the baseline about 0.805 of the box height below its top.
    return w.yMin + 0.805 * (w.yMax - w.yMin);
}

// xMm fixes the text's left edge, right edge or centre, as anchor says.
struct Expected {
    QString text;
    double xMm;
    TextAnchor anchor;
};

// Words sharing one baseline, left to right.
std::vector<PdfWord> RowAt(const test::PdfPage& page, double boxTopMm, int points) {
    // For example, the 15 pt title sits at 10 + 2.12 + 0.905 × 15 × 0.3528 = 16.91 mm, and words
    // whose baseline is within 0.5 mm of it are taken.
    const double baseline = boxTopMm + kLatinAscent * points * kMmPerPoint;
    std::vector<PdfWord> row;
    for (const PdfWord& w : page.words) {
        if (std::abs(BaselineOf(w) - baseline) < kToleranceMm)
            row.push_back(w);
    }
    // Sorted by left edge, so the row reads left to right.
    std::sort(row.begin(), row.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    return row;
}

// Checks that the row reads the expected texts in order and that each text's anchor stands at
// its place. pdftotext may join two neighbouring texts into one word; an edge is checked
// wherever the file keeps it as a word edge.
void CheckRow(const std::vector<PdfWord>& row, const std::vector<Expected>& expected,
              const char* what) {
    // Each word's folded text is appended, and its character span is noted so expected texts can
    // be matched back to word edges.
    QString rowText;
    std::vector<std::pair<int, int>> wordSpans;  // character range of each word in rowText
    for (const PdfWord& w : row) {
        const QString t = Fold(QString::fromStdString(w.text));
        wordSpans.push_back(
            {static_cast<int>(rowText.size()), static_cast<int>(rowText.size() + t.size())});
        rowText += t;
    }
    QString expectedText;
    for (const Expected& e : expected)
        expectedText += Fold(e.text);
    // The whole row's text is compared first, so a missing, extra or reordered text fails here
    // before any position is checked.
    QVERIFY2(
        rowText == expectedText,
        qPrintable(
            QStringLiteral("%1: read \"%2\", expected \"%3\"").arg(what, rowText, expectedText)));

    // Each expected text's span is found from the running total of folded lengths.
    int at = 0;
    for (const Expected& e : expected) {
        const int begin = at;
        const int end = at + static_cast<int>(Fold(e.text).size());
        at = end;
        // An empty text, such as a cleared channel number, has no position to check.
        if (begin == end)
            continue;
        std::optional<double> left, right;
        // An edge is known only if some word starts or ends exactly at the text's span; a text
        // joined into a larger word gives none there.
        for (size_t i = 0; i < wordSpans.size(); ++i) {
            if (wordSpans[i].first == begin)
                left = row[i].xMin;
            if (wordSpans[i].second == end)
                right = row[i].xMax;
        }
        const QString where = QStringLiteral("%1: \"%2\"").arg(what, e.text);
        switch (e.anchor) {
            case TextAnchor::Left:
                QVERIFY2(left, qPrintable(where + " does not start a word"));
                QVERIFY2(std::abs(*left - e.xMm) < kToleranceMm,
                         qPrintable(where + QStringLiteral(" starts at %1").arg(*left)));
                break;
            case TextAnchor::Right:
                QVERIFY2(right, qPrintable(where + " does not end a word"));
                QVERIFY2(std::abs(*right - e.xMm) < kToleranceMm,
                         qPrintable(where + QStringLiteral(" ends at %1").arg(*right)));
                break;
            case TextAnchor::Centre:
                // A centre is checked only when both edges are word edges, since a joined word's
                // middle is not the text's middle.
                if (left && right) {
                    QVERIFY2(
                        std::abs((*left + *right) / 2 - e.xMm) < kToleranceMm,
                        qPrintable(where +
                                   QStringLiteral(" centred at %1").arg((*left + *right) / 2)));
                }
                break;
        }
    }
}

QString Display(const std::string& gbk) {
    // The plan's texts are GBK; the lossy decoder turns a bad byte into a replacement character
    // rather than failing.
    return QString::fromStdString(GbkToUtf8Lossy(gbk));
}

std::vector<Expected> Centred(const std::array<QString, kColumnCount>& texts,
                              const std::array<double, kColumnCount>& centres) {
    std::vector<Expected> out;
    for (int c = 0; c < kColumnCount; ++c) {
        // The absolute x is the margin plus the column's centre.
        out.push_back({texts[c], mm::kMargin + centres[c], TextAnchor::Centre});
    }
    return out;
}

std::array<QString, kColumnCount> RowTexts(const ChannelEntry& entry) {
    std::array<QString, kColumnCount> texts;
    for (int c = 0; c < kColumnCount; ++c)
        texts[c] = Display(entry[c]);
    return texts;
}

struct WrittenReport {
    test::PdfPage page;
    // The timestamps bracket the write, so the footer date matches one of them even if the clock
    // moves on to the next minute or second in between.
    QDateTime before, after;
};

std::optional<WrittenReport> WriteAndRead(const ChannelPlan& plan, Language language,
                                          const QString& path) {
    WrittenReport report;
    report.before = QDateTime::currentDateTime();
    // The channel list is built from the plan just as the report itself would build it.
    const QString error = WriteReportPdf(plan, BuildReportChannelList(plan), language, path);
    report.after = QDateTime::currentDateTime();
    if (!error.isEmpty()) {
        qWarning() << error;
        return std::nullopt;
    }
    const auto pages = test::ReadPdfWords(path.toStdString());
    // Anything but exactly one page counts as a failure to read.
    if (!pages || pages->size() != 1)
        return std::nullopt;
    report.page = pages->front();
    return report;
}

// Title, headings and footer: the same on every report of the language.
void CheckHeaderAndFooter(const WrittenReport& report, const ChannelPlan& plan, Language language) {
    const bool zh = language == Language::Chinese;
    const test::PdfPage& page = report.page;
    // The sheet is A4 portrait.
    QVERIFY(std::abs(page.widthMm - 210) < 0.5 && std::abs(page.heightMm - 297) < 0.5);

    CheckRow(RowAt(page, mm::kMargin + mm::kTextTop, mm::kTitlePoints),
             {{zh ? QStringLiteral("信道信息") : QStringLiteral("Channel Information"),
               mm::kMargin + mm::kTitleRight, TextAnchor::Right}},
             "title");
    std::array<QString, kColumnCount> headings;
    for (int c = 0; c < kColumnCount; ++c)
        headings[c] = Display(plan.Titles[c]);
    // The headings row's box starts at 10 + 11.38 = 21.38 mm.
    CheckRow(RowAt(page, mm::kMargin + mm::kHeaderHeight + mm::kTextTop, mm::kTextPoints),
             Centred(headings, mm::kHeadingCentre), "headings");

    const double footerTop = 297 - mm::kMargin - mm::kFooterHeight;
    const auto dateRow = RowAt(page, footerTop, mm::kTextPoints);
    const QString stampBefore = ReportTimestamp(report.before);
    const QString stampAfter = ReportTimestamp(report.after);
    QString read;
    for (const PdfWord& w : dateRow)
        read += QString::fromStdString(w.text);
    // Both sides are folded, so full-width characters in the stamp compare equal to their plain
    // forms.
    QVERIFY2(Fold(read) == Fold(stampBefore) || Fold(read) == Fold(stampAfter),
             qPrintable(QStringLiteral("footer date \"%1\"").arg(read)));
    // The date starts at the left margin.
    CheckRow(dateRow, {{read, mm::kMargin, TextAnchor::Left}}, "footer date");

    const auto labelRow = RowAt(page, footerTop + mm::kFooterLabelTop, mm::kTextPoints);
    const QString label = zh ? QStringLiteral("页码：") : QStringLiteral("Page：");
    // The label starts at the margin, and the number's right edge stands one digit's advance past
    // its box's left edge.
    CheckRow(labelRow,
             {{label, mm::kMargin, TextAnchor::Left},
              {QStringLiteral("1"),
               mm::kMargin + mm::kPageNumberX + kDigitAdvance * mm::kTextPoints * kMmPerPoint,
               TextAnchor::Right}},
             "page label and number");
}

}  // namespace

class ReportPdfTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { QVERIFY(dir_.isValid()); }

    void listsRowsWithAReceiveFrequencyInOrder() {
        ChannelPlan plan = test::PlanWithChannels1_3_16(Language::Chinese);
        QCOMPARE(BuildReportChannelList(plan), (ReportChannelList{1, 3, 16}));
        // A receive frequency of only a space counts as empty, so row 3 is dropped.
        plan.Channels[2].RxFrequency = " ";
        QCOMPARE(BuildReportChannelList(plan), (ReportChannelList{1, 16}));
        // A blank plan lists no rows at all.
        QVERIFY(BuildReportChannelList(test::BlankPlan(Language::Chinese)).empty());
    }

    void channelsInUse_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("Chinese") << Language::Chinese;
        QTest::newRow("English") << Language::English;
    }

    void channelsInUse() {
        QFETCH(Language, language);
        const ChannelPlan plan = test::PlanWithChannels1_3_16(language);
        const auto report = WriteAndRead(plan, language, dir_.filePath("report.pdf"));
        QVERIFY(report);
        CheckHeaderAndFooter(*report, plan, language);
        // Row positions below depend on the header layout, so checking stops after a header
        // failure.
        if (QTest::currentTestFailed())
            return;

        // The first channel line starts at 30.64 mm.
        double top = mm::kMargin + mm::kHeaderHeight + mm::kTitleBandHeight;
        for (int row : {1, 3, 16}) {
            // Rows 1, 3 and 16 fill consecutive lines with no gap for the rows skipped between
            // them.
            CheckRow(RowAt(report->page, top + mm::kTextTop, mm::kTextPoints),
                     Centred(RowTexts(plan.Channels[row - 1]), mm::kFieldCentre),
                     qPrintable(QStringLiteral("channel %1").arg(row)));
            if (QTest::currentTestFailed())
                return;
            top += mm::kDetailHeight;
        }
        // Nothing below the third line but the footer; row 2 (" " as its frequency) is left out.
        const double footerTop = 297 - mm::kMargin - mm::kFooterHeight;
        for (const PdfWord& w : report->page.words) {
            // Each word lies either above the end of the last line or within 2 mm above the footer
            // top or below it.
            QVERIFY2(w.yMin < top || w.yMin > footerTop - 2, w.text.c_str());
            QVERIFY(w.text != "430.00000");
        }
    }

    // Uses the same language rows as channelsInUse.
    void emptyListPrintsRowOneWithoutItsNumber_data() { channelsInUse_data(); }

    void emptyListPrintsRowOneWithoutItsNumber() {
        QFETCH(Language, language);
        ChannelPlan plan = test::BlankPlan(language);
        // Row 1 has no receive frequency but other texts, as a plan file may hold.
        plan.Channels[0].TxFrequency = "430.00000";
        // Row 1 gets a transmit frequency, a tone and a PTT ID, but no receive frequency.
        plan.Channels[0].RxTone = NoToneText(language);
        plan.Channels[0].PttId = language == Language::Chinese ? Gbk("开") : "On";
        const auto report = WriteAndRead(plan, language, dir_.filePath("empty.pdf"));
        QVERIFY(report);
        CheckHeaderAndFooter(*report, plan, language);
        if (QTest::currentTestFailed())
            return;

        auto texts = RowTexts(plan.Channels[0]);
        // With no row in use, row 1 is still printed but without its channel number, so that
        // column is expected empty.
        texts[kColChannelNumber].clear();
        const double top = mm::kMargin + mm::kHeaderHeight + mm::kTitleBandHeight;
        const auto line = RowAt(report->page, top + mm::kTextTop, mm::kTextPoints);
        // Only the three filled fields appear: transmit frequency, tone and PTT ID.
        QCOMPARE(line.size(), size_t{3});
        CheckRow(line, Centred(texts, mm::kFieldCentre), "row 1");
        // No second line is printed.
        const auto next = RowAt(report->page, top + mm::kDetailHeight + mm::kTextTop, 10);
        QVERIFY(next.empty());
    }

    void linesThatDoNotFitGoOnFurtherPages() {
        ChannelPlan plan = test::BlankPlan(Language::English);
        // Every channel gets a receive frequency, so all kChannelCount rows are listed.
        for (auto& c : plan.Channels)
            c.RxFrequency = "435.00000";
        ReportChannelList all(kChannelCount);
        for (int i = 0; i < kChannelCount; ++i)
            all[i] = i + 1;
        const ReportContent content =
            MakeReportContent(plan, all, Language::English, QDateTime::currentDateTime());
        // On A4 every line fits on one page.
        QCOMPARE(LayOutReport(content, A4SizeMm()).size(), size_t{1});

        // Half an A4 sheet holds fewer lines: the rest follow, each line exactly once.
        const auto pages = LayOutReport(content, QSizeF(210, 120));
        QVERIFY(pages.size() > 1);
        int lines = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            for (const PlacedText& t : pages[p].texts) {
                if (t.text == "435.00000")
                    ++lines;
            }
            // Each page's last placed text is its own page number, counting from 1.
            QCOMPARE(pages[p].texts.back().text, QString::number(p + 1));
        }
        // Each channel line appears exactly once across all pages.
        QCOMPARE(lines, kChannelCount);
    }

    void unwritableOutputLeavesNoFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("missing-folder/report.pdf");
        const ChannelPlan plan = test::PlanWithChannels1_3_16(Language::Chinese);
        // A list holding row 1 is enough, since the write fails before any content matters.
        const QString error = WriteReportPdf(plan, {1}, Language::Chinese, path);
        // The error names the path. Neither the file nor any other file is left in the folder.
        QVERIFY(error.contains(path));
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).size(), 0);
    }

  private:
    // One temporary folder for the whole test object, removed when the object is destroyed.
    QTemporaryDir dir_;
};

}  // namespace fw

QTEST_MAIN(fw::ReportPdfTest)
#include "tst_report_pdf.moc"
