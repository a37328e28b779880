// freqwriter-cli encode: a plan file becomes the 832 bytes a write sends to the radio (radio
// addresses 0x000 to 0x33F), as Open followed by a write would encode it.
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "image/codec.h"
#include "model/language_conversion.h"
#include "store/atomic_file.h"
#include "store/plan_file.h"

namespace fw::cli {
namespace {

int Encode(CommandContext& ctx) {
    auto fail = [&ctx](const std::string& message) {
        ctx.err << "freqwriter-cli encode: " << message << "\n";
        return kExitUsage;
    };
    const Arguments args = ParseArguments(ctx.args, {"-o", "--base"}, {"--english"}, {"-o"}, 1);
    if (!args.error.empty()) {
        return fail(args.error + " (usage: encode PLAN.qz -o IMAGE [--base IMAGE] [--english])");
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

    ChannelPlan plan = StartupPlan();
    Language language = Language::Chinese;
    if (args.Has("--english")) {
        ConvertToEnglish(plan, ConversionVariant::Dialog);
        language = Language::English;
    }
    const std::string& planPath = args.positional[0];
    PlanFileResult loaded = LoadPlanFile(planPath, language, plan);
    if (loaded.status == PlanFileResult::Status::WrongType) {
        return fail("\"" + planPath + "\" is not a channel plan file (its first line is not " +
                    kPlanFileMagic + ")");
    }
    if (!loaded.ok())
        return fail(loaded.message);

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
