#pragma once
// File > Import CSV and Export CSV: channel lists in the comma-separated format other radio
// tools exchange. The report of what was changed or left out is shown in a window whose text
// can be selected and copied.

namespace fw {

struct ChannelPlan;
class Program;

void ImportCsvCommand(Program& program);
void ExportCsvCommand(Program& program);

// Puts `plan` in place of the plan being edited and lets every window show it, as Open does
// after a load. An import changes the plan only through here.
void ReplacePlan(Program& program, const ChannelPlan& plan);

}  // namespace fw
