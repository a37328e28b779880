#pragma once
// The report as a PDF file on A4, for keeping or mailing a channel list.

#include <QString>

#include "model/channel_plan.h"
#include "model/language.h"
#include "report/report_channel_list.h"

namespace fw {

// Writes the report of `rows` to `path`, replacing it only once the whole file is written; on
// failure no file is left behind. Returns an empty text on success, else the reason.
QString WriteReportPdf(const ChannelPlan& plan, const ReportChannelList& rows, Language language,
                       const QString& path);

}  // namespace fw
