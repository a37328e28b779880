// freqwriter-cli encode: a plan file becomes the 832 bytes a write sends to the radio (radio
// addresses 0x000 to 0x33F), as Open followed by a write would encode it.
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "image/codec.h"
#include "store/atomic_file.h"

namespace fw::cli {
namespace {

int Encode(CommandContext& ctx) {
    auto fail = [&ctx](const std::string& message) {
        ctx.err << "freqwriter-cli encode: " << message << "\n";
        return kExitUsage;
    };
    const Arguments args = ParseArguments(ctx.args, {"-o", "--base"}, {"--english"}, {"-o"}, 1);
    if (!args.error.empty()) {
        return ArgumentError(ctx.err, "encode", args.error);
    }

    // Carried-over bytes come from an earlier read; without one they are zero, as before the
    // first read.
    MemoryImage lastRead{};
    if (auto base = args.Value("--base")) {
        std::string error;
        auto image = ReadMemoryImage(*base, error);
        if (!image)
            return fail(error);
        lastRead = *image;
    }

    const PlanArgument loaded = LoadPlanArgument(args);
    if (!loaded.error.empty())
        return fail(loaded.error);
    const ChannelPlan& plan = loaded.plan;
    const Language language = loaded.language;

    WriteImage image{};
    EncodeResult encoded = EncodeImage(plan, language, lastRead, image);
    if (!encoded.ok)
        return fail(encoded.message);

    const std::string out = *args.Value("-o");
    std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    if (auto reason = WriteFileAtomically(out, bytes)) {
        return fail("cannot write image \"" + out + "\": " + *reason);
    }
    return kExitOk;
}

const CommandRegistration kEncode({"encode", "encode PLAN.qz -o IMAGE [--base IMAGE] [--english]",
                                   "turn a channel plan file into the 832 bytes a write sends",
                                   Encode});

}  // namespace
}  // namespace fw::cli
