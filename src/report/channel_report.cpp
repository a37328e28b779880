/*
 * Produces the channel report for the preview and the printer. Run combines the plan, the stored
 * channel list and the current time into report content, then lays it out on the paper size of the
 * printer settings. Print first checks that a destination exists, then applies the printer's page
 * range to the laid-out pages before handing them to RenderReport.
 */
#include "report/channel_report.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <algorithm>

#include "report/report_content.h"
#include "report/report_painter.h"

namespace fw {
namespace {

// A PDF destination needs a file name. A native printer must be valid and must have a name.
bool IsUsable(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid() && !printer.printerName().isEmpty();
}

}  // namespace

ChannelReport::ChannelReport() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    printer_->setPageSize(QPageSize(QPageSize::A4));
    printer_->setPageOrientation(QPageLayout::Portrait);
    // The report keeps its own 10 mm margins; it paints from the paper's corner.
    printer_->setFullPage(true);
    printer_->setDocName(QStringLiteral("freqwriter channel report"));
}

ChannelReport::~ChannelReport() = default;

QSizeF ChannelReport::PaperSizeMm() const {
    return printer_->pageLayout().fullRect(QPageLayout::Millimeter).size();
}

std::vector<ReportPage> ChannelReport::Run(const ChannelPlan& plan, Language language) const {
    // The current time is read on each run, so a preview and a later print can carry different
    // times.
    return LayOutReport(MakeReportContent(plan, rows_, language, QDateTime::currentDateTime()),
                        PaperSizeMm());
}

PrintOutcome ChannelReport::Print(const ChannelPlan& plan, Language language) {
    if (!IsUsable(*printer_))
        return {PrintOutcome::Status::NoPrinter, {}};
    std::vector<ReportPage> pages = Run(plan, language);
    if (printer_->printRange() == QPrinter::PageRange) {
        // Clamps the range to existing pages. For three pages and a range of 2 to 0, `to` becomes
        // 3 and pages 2 and 3 print. A range starting at 5 gives from > to, and the call reports
        // Printed with nothing sent.
        const int from = std::max(1, printer_->fromPage());
        const int to = std::min<int>(static_cast<int>(pages.size()),
                                     printer_->toPage() > 0 ? printer_->toPage() : 1 << 30);
        if (from > to)
            return {PrintOutcome::Status::Printed, {}};
        pages = std::vector<ReportPage>(pages.begin() + (from - 1), pages.begin() + to);
    }
    // An empty string from RenderReport means success.
    const QString error = RenderReport(*printer_, pages);
    if (!error.isEmpty())
        return {PrintOutcome::Status::Failed, error};
    return {PrintOutcome::Status::Printed, {}};
}

}  // namespace fw
