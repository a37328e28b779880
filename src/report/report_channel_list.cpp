#include "report/report_channel_list.h"

namespace fw {

// The channel number is column 0 read as a number; the main window rewrites that column to
// 1..16 whenever it becomes active, so it always equals the row. We keep the row itself: a plan
// whose column 0 still holds a file's odd numbers then still prints every row in use, once.
ReportChannelList BuildReportChannelList(const ChannelPlan& plan) {
    ReportChannelList rows;
    for (int row = 1; row <= kChannelCount; ++row) {
        if (!IsEmptyText(plan.Channels[row - 1].RxFrequency))
            rows.push_back(row);
    }
    return rows;
}

}  // namespace fw
