#pragma once
// The texts of one report run: the title and page label of the language in force, the column
// headings from grid row 0 and one line of ten fields per printed channel, as Unicode.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "model/channel_plan.h"
#include "model/language.h"
#include "report/report_channel_list.h"

namespace fw {

using ReportLine = std::array<QString, kColumnCount>;

struct ReportContent {
    QString title;      // "信道信息" / "Channel Information"
    QString pageLabel;  // "页码：" / "Page："
    ReportLine headings;
    std::vector<ReportLine> lines;  // never empty
    QString timestamp;              // system short date and long time
};

// Collects the texts for a run. An empty list still gives one line: the channel field empty
// and the other nine fields from grid row 1.
ReportContent MakeReportContent(const ChannelPlan& plan, const ReportChannelList& rows,
                                Language language, const QDateTime& now);

// The footer's date and time: the system's short date followed by its long time.
QString ReportTimestamp(const QDateTime& when);

}  // namespace fw
