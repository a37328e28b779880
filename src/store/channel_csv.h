#pragma once
// Channel lists in the comma-separated format that repeater directories and other radio tools
// exchange (one row per memory, 21 named columns). Export writes the plan's channels in use;
// import puts a list's rows into a plan through the grid's entry rules. Both return a report:
// one line per value that was changed, refused or could not be carried, in the interface
// language (UTF-8), so nothing is dropped without a line saying so.
//
// The format has no column for a channel's signalling mode and PTT ID: export writes them into
// the Comment as "[fw sig=none|encryption pttid=off|on]", which import reads back, so a list
// exported here comes back unchanged.

#include <string>
#include <string_view>
#include <vector>

#include "model/channel_plan.h"
#include "model/language.h"

namespace fw {

// The columns a writer writes, in this order.
const std::vector<std::string>& ChannelCsvColumns();

struct ChannelCsvExport {
    std::string text;                 // the file's bytes (UTF-8, CR LF)
    int channels = 0;                 // rows written
    std::vector<std::string> report;  // what the list could not carry; empty when nothing
};
ChannelCsvExport ExportChannelCsv(const ChannelPlan& plan, Language language);

struct ChannelCsvOptions {
    // Rows go into channels 1, 2, ... in file order instead of by their Location.
    bool renumber = false;
};

struct ChannelCsvImport {
    int imported = 0;                 // rows placed into channels
    int leftOut = 0;                  // rows reported and not placed
    bool placedByLocation = false;    // rows went to their Location, not in file order
    std::vector<std::string> report;  // one line per change or refusal, then a summary line
    bool changedAnything() const { return imported > 0; }
    // Every row was taken as it stood: the report holds only the summary.
    bool clean() const { return report.size() == 1 && leftOut == 0; }
};

// Places the usable rows of `text` into `plan`, whose other channels and settings stay. When no
// row is usable the plan is left exactly as it was.
ChannelCsvImport ImportChannelCsv(std::string_view text, Language language,
                                  const ChannelCsvOptions& options, ChannelPlan& plan);

}  // namespace fw
