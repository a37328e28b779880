#pragma once
// Which grid rows the channel report prints: every channel row that has a receive frequency,
// in grid order. Built by the print preview command and kept until the next one, so a print
// after the preview lists the same channels.

#include <vector>

#include "model/channel_plan.h"

namespace fw {

// Grid rows (1 to 16) of the channels to print, in grid order.
using ReportChannelList = std::vector<int>;

ReportChannelList BuildReportChannelList(const ChannelPlan& plan);

}  // namespace fw
