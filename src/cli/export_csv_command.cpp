// freqwriter-cli export-csv: the channels of a plan file as a channel list other radio tools
// read. The report (what the list cannot carry) goes to standard output.
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "store/atomic_file.h"
#include "store/channel_csv.h"
#include "store/channel_csv_texts.h"

namespace fw::cli {
namespace {

// Shown in the usage error and registered as the help line, so both always show the same text.
constexpr char kUsage[] = "export-csv PLAN.qz -o LIST.csv [--english]";

// Writes the list first and prints the report only once the file is in place; a failed write
// returns kExitUsage before any report line appears.
int ExportCsv(CommandContext& ctx) {
    auto fail = [&ctx](const std::string& message) {
        ctx.err << "freqwriter-cli export-csv: " << message << "\n";
        return kExitUsage;
    };
    const Arguments args = ParseArguments(ctx.args, {"-o"}, {"--english"}, {"-o"}, 1);
    if (!args.error.empty())
        return fail(args.error + " (usage: " + kUsage + ")");
    const PlanArgument loaded = LoadPlanArgument(args);
    if (!loaded.error.empty())
        return fail(loaded.error);

    const ChannelCsvExport exported = ExportChannelCsv(loaded.plan, loaded.language);
    // The dereference relies on ParseArguments having already reported an error when -o is
    // missing, which the check above turns into a usage failure.
    const std::string out = *args.Value("-o");
    if (auto reason = WriteFileAtomically(out, exported.text))
        return fail("cannot write \"" + out + "\": " + *reason);
    for (const std::string& line : exported.report)
        ctx.out << line << "\n";
    ctx.out << CsvMessage(CsvText::ExportSummary, loaded.language,
                          {std::to_string(exported.channels)})
            << "\n";
    // A non-empty report means the file was written but some of the plan did not go into it, so
    // the run ends with kExitPartial rather than kExitOk.
    return exported.report.empty() ? kExitOk : kExitPartial;
}

const CommandRegistration kExportCsv({"export-csv", kUsage,
                                      "write the channels of a plan file as a CSV channel list",
                                      ExportCsv});

}  // namespace
}  // namespace fw::cli
