#pragma once
// Plans for the report tests: channels 1, 3 and 16 in use in either language.

#include "model/channel_plan.h"
#include "model/language.h"

namespace fw::test {

// The start-up plan (with the English titles and defaults for English) where channels 1, 3 and
// 16 have frequencies and the values of the language; row 2 has a receive frequency of " ".
ChannelPlan PlanWithChannels1_3_16(Language language);

// The plan as the program starts in the language: every channel blank.
ChannelPlan BlankPlan(Language language);

}  // namespace fw::test
