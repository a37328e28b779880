// freqwriter-cli decode: a memory image becomes a plan file, as a read from the radio followed
// by Save would make it.
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/transfer_session.h"
#include "image/codec.h"
#include "store/plan_file.h"

namespace fw::cli {
namespace {

int Decode(CommandContext& ctx) {
    auto fail = [&ctx](const std::string& message) {
        ctx.err << "freqwriter-cli decode: " << message << "\n";
        return kExitUsage;
    };
    const Arguments args = ParseArguments(ctx.args, {"-o"}, {"--english"}, {"-o"}, 1);
    if (!args.error.empty())
        return ArgumentError(ctx.err, "decode", args.error);

    std::string error;
    auto image = ReadMemoryImage(args.positional[0], error);
    if (!image)
        return fail(error);

    // The program starts in Chinese; --english is the state after the language dialog.
    ChannelPlan plan = StartingPlan(args.Has("--english"));
    const Language language = args.Has("--english") ? Language::English : Language::Chinese;
    DecodeImage(*image, language, plan);
    PlanFileResult saved = SavePlanFile(plan, language, *args.Value("-o"));
    if (!saved.ok())
        return fail(saved.message);
    return kExitOk;
}

const CommandRegistration kDecode({"decode", "decode IMAGE -o PLAN.qz [--english]",
                                   "turn a 1024-byte memory image into a channel plan file",
                                   Decode});

}  // namespace
}  // namespace fw::cli
