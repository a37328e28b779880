#pragma once
// The channel report: the list of channels to print (kept from one print preview command to
// the next), the printer settings chosen in the preview's printer set-up, and the runs that
// lay the report out for the preview or send it to the printer.

#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

#include "model/channel_plan.h"
#include "model/language.h"
#include "report/report_channel_list.h"
#include "report/report_layout.h"

class QPrinter;

namespace fw {

struct PrintOutcome {
    enum class Status {
        Printed,
        Cancelled,  // the user said no
        NoPrinter,  // nothing to print to: nothing happens, nothing is said
        Failed,     // message tells why
    };
    Status status = Status::Printed;
    QString message;
};

class ChannelReport {
  public:
    ChannelReport();
    ~ChannelReport();
    ChannelReport(const ChannelReport&) = delete;
    ChannelReport& operator=(const ChannelReport&) = delete;

    // Set by the print preview command; every run until the next one prints these rows.
    void SetChannelList(ReportChannelList rows) { rows_ = std::move(rows); }
    const ReportChannelList& ChannelList() const { return rows_; }

    // A run: the pages of the report with the plan's texts of this moment, on the paper and
    // orientation of the printer settings.
    std::vector<ReportPage> Run(const ChannelPlan& plan, Language language) const;
    QSizeF PaperSizeMm() const;

    // The printer, copies, orientation and page range that the next print uses.
    QPrinter& Printer() { return *printer_; }

    // Sends a run to the printer. Without a usable printer (none installed, and no file chosen
    // for printing to PDF) nothing happens.
    PrintOutcome Print(const ChannelPlan& plan, Language language);

  private:
    ReportChannelList rows_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace fw
