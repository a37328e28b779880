/*
 * Gathers the texts for one report run: captions chosen by language, column headings, and one line
 * per listed grid row. Each field is converted from GBK to Unicode, and a footer timestamp is made
 * from the time the caller passes in.
 */
#include "report/report_content.h"

#include <QLocale>

#include "model/gbk.h"

namespace fw {
namespace {

struct ReportCaptions {
    const char* title;
    const char* pageLabel;
};

// Index LanguageIndex. The English label keeps its full-width colon, as printed forms always had.
constexpr std::array<ReportCaptions, 2> kCaptions{{
    {"信道信息", "页码："},
    {"Channel Information", "Page："},
}};

QString Display(const std::string& gbk) {
    return QString::fromStdString(GbkToUtf8Lossy(gbk));
}

ReportLine LineOf(const ChannelEntry& entry) {
    ReportLine line;
    for (int c = 0; c < kColumnCount; ++c)
        line[c] = Display(entry[c]);
    return line;
}

}  // namespace

QString ReportTimestamp(const QDateTime& when) {
    // The system locale decides the order and separators of the date and time.
    const QLocale locale = QLocale::system();
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(), QLocale::LongFormat);
}

ReportContent MakeReportContent(const ChannelPlan& plan, const ReportChannelList& rows,
                                Language language, const QDateTime& now) {
    ReportContent content;
    const ReportCaptions& captions = kCaptions[LanguageIndex(language)];
    content.title = QString::fromUtf8(captions.title);
    content.pageLabel = QString::fromUtf8(captions.pageLabel);
    for (int c = 0; c < kColumnCount; ++c)
        content.headings[c] = Display(plan.Titles[c]);
    for (int row : rows) {
        // Rows are numbered from 1, so row 3 reads Channels[2]; numbers outside 1 to kChannelCount
        // are skipped.
        if (row >= 1 && row <= kChannelCount)
            content.lines.push_back(LineOf(plan.Channels[row - 1]));
    }
    // With no usable rows, one line from grid row 1 stands in, so the report still has a detail
    // line.
    if (content.lines.empty()) {
        ReportLine line = LineOf(plan.Channels[0]);
        line[kColChannelNumber].clear();
        content.lines.push_back(line);
    }
    content.timestamp = ReportTimestamp(now);
    return content;
}

}  // namespace fw
