// freqwriter-cli import-csv: a CSV channel list into a plan file, over a base plan or the plan
// the program starts with. Every change and every row left out is reported on standard output.
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/transfer_session.h"
#include "store/atomic_file.h"
#include "store/channel_csv.h"
#include "store/plan_file.h"

namespace fw::cli {
namespace {

constexpr char kUsage[] =
    "import-csv LIST.csv -o PLAN.qz [--base PLAN.qz] [--renumber] [--english]";

int ImportCsv(CommandContext& ctx) {
    // Every failure is a usage exit, with the command's name in front of the message.
    auto fail = [&ctx](const std::string& message) {
        ctx.err << "freqwriter-cli import-csv: " << message << "\n";
        return kExitUsage;
    };
    // -o is required, and one positional, the CSV list, is expected.
    const Arguments args =
        ParseArguments(ctx.args, {"-o", "--base"}, {"--english", "--renumber"}, {"-o"}, 1);
    if (!args.error.empty())
        return fail(args.error + " (usage: " + kUsage + ")");
    const std::string& listPath = args.positional[0];
    const FileContents list = ReadWholeFile(listPath);
    if (!list.ok)
        return fail("cannot read \"" + listPath + "\": " + list.reason);

    PlanArgument base;
    if (auto basePath = args.Value("--base")) {
        // The base is loaded through LoadPlanArgument from a copy of the arguments whose only
        // positional is the base path, so it goes through the same loading and brings its language
        // with it.
        Arguments baseArgs = args;
        baseArgs.positional = {*basePath};
        base = LoadPlanArgument(baseArgs);
        if (!base.error.empty())
            return fail(base.error);
    } else {
        base.plan = StartingPlan(args.Has("--english"));
        base.language = args.Has("--english") ? Language::English : Language::Chinese;
    }

    ChannelCsvOptions options;
    options.renumber = args.Has("--renumber");
    // The import writes into base.plan itself, and its report holds each change and each row left
    // out.
    const ChannelCsvImport imported =
        ImportChannelCsv(list.bytes, base.language, options, base.plan);
    for (const std::string& line : imported.report)
        ctx.out << line << "\n";
    // The report is printed even when nothing changed, so the reasons rows were refused are seen;
    // no plan file is written then.
    if (!imported.changedAnything())
        return fail("nothing usable in \"" + listPath + "\"; no plan written");

    const PlanFileResult saved = SavePlanFile(base.plan, base.language, *args.Value("-o"));
    if (!saved.ok())
        return fail(saved.message);
    // A plan written from an import that was not clean exits with kExitPartial rather than
    // success.
    return imported.clean() ? kExitOk : kExitPartial;
}

const CommandRegistration kImportCsv({"import-csv", kUsage,
                                      "put the channels of a CSV channel list into a plan file",
                                      ImportCsv});

}  // namespace
}  // namespace fw::cli
