// freqwriter-cli diff: what differs between two plans, two images, or either and the radio,
// field by field and then as address ranges. Exit status 0 when they agree, 1 when they differ.
#include <algorithm>
#include <optional>
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/transfer_session.h"
#include "image/image_diff.h"
#include "store/atomic_file.h"
#include "store/image_archive.h"
#include "store/plan_file.h"

namespace fw::cli {
namespace {

constexpr const char* kUsage =
    "diff A B [--english] | diff A --port PORT [--password PW] [--english] [--trace]";

// One side of the comparison: a memory image as it stands, or a plan that a write would put
// over whatever the other side holds.
struct Side {
    std::optional<MemoryImage> image;
    std::optional<ChannelPlan> plan;
};

std::optional<Side> LoadSide(const std::string& path, Language language, std::string& error) {
    const FileContents file = ReadWholeFile(path);
    if (!file.ok) {
        error = "cannot read \"" + path + "\": " + file.reason;
        return std::nullopt;
    }
    const bool planFile = file.bytes.rfind(kPlanFileMagic, 0) == 0;
    if (!planFile && file.bytes.size() == kMemorySize) {
        return Side{ReadMemoryImage(path, error), std::nullopt};
    }
    if (!planFile) {
        error = "\"" + path + "\" is neither a channel plan file nor a " +
                std::to_string(kMemorySize) + "-byte memory image (it is " +
                std::to_string(file.bytes.size()) + " bytes)";
        return std::nullopt;
    }
    ChannelPlan plan = StartingPlan(language == Language::English);
    const PlanFileResult loaded = LoadPlanFile(path, language, plan);
    if (!loaded.ok()) {
        error = loaded.message;
        return std::nullopt;
    }
    return Side{std::nullopt, plan};
}

// The image a side stands for, against `other`: a plan as a write of it would leave the radio.
std::optional<MemoryImage> AsImage(const Side& side, const MemoryImage& other, Language language,
                                   std::string& error) {
    if (side.image)
        return side.image;
    WriteImage sent{};
    const EncodeResult encoded = EncodeImage(*side.plan, language, other, sent);
    if (!encoded.ok) {
        error = encoded.message;
        return std::nullopt;
    }
    return ImageAfterWrite(other, sent);
}

int Diff(CommandContext& ctx) {
    auto fail = [&ctx](const std::string& message, int status = kExitUsage) {
        ctx.err << "freqwriter-cli diff: " << message << "\n";
        return status;
    };
    std::vector<std::string> fileArgs;
    std::vector<std::string> linkArgs;
    bool live = false;
    for (std::size_t i = 0; i < ctx.args.size(); ++i) {
        const std::string& a = ctx.args[i];
        const bool linkValue = a == "--port" || a == "--password";
        live = live || a == "--port";
        if (linkValue || a == "--trace") {
            linkArgs.push_back(a);
            if (linkValue && i + 1 < ctx.args.size())
                linkArgs.push_back(ctx.args[++i]);
        } else {
            fileArgs.push_back(a);
            if (a == "--english")
                linkArgs.push_back(a);
        }
    }
    const bool linkOnly = std::any_of(linkArgs.begin(), linkArgs.end(), [](const auto& a) {
        return a == "--password" || a == "--trace";
    });
    if (linkOnly && !live)
        return fail(std::string("--password and --trace read the radio: give --port too (usage: ") +
                    kUsage + ")");
    const Arguments args = ParseArguments(fileArgs, {}, {"--english"}, {}, live ? 1 : 2);
    if (!args.error.empty())
        return fail(args.error + std::string(" (usage: ") + kUsage + ")");
    const Language language = args.Has("--english") ? Language::English : Language::Chinese;

    std::vector<Side> sides;
    for (const auto& path : args.positional) {
        std::string error;
        auto side = LoadSide(path, language, error);
        if (!side)
            return fail(error);
        sides.push_back(*side);
    }
    if (live) {
        // The radio is read as `read` reads it.
        linkArgs.insert(linkArgs.end(), {"-o", "/dev/null"});
        auto options = ParseLinkOptions(LinkCommand::Read, linkArgs, ctx.err);
        if (!options)
            return kExitUsage;
        ChannelPlan scratch = StartingPlan(options->english);
        MemoryImage radio{};
        const int status = RunLinkTransfer(LinkCommand::Read, *options, scratch, radio, ctx.err);
        if (status != kExitOk)
            return status;
        // Every read is kept; not keeping it only warns.
        const KeptImage kept = KeepImage(radio, ImageKind::Read);
        if (!kept.ok())
            ctx.err << "freqwriter-cli: warning: " << kept.error << "\n";
        sides.push_back(Side{radio, std::nullopt});
    }

    // A plan has no bytes of its own where a write sends nothing: compare only what it sends.
    const bool anyPlan = sides[0].plan || sides[1].plan;
    std::string error;
    const MemoryImage zero{};
    const auto b = AsImage(sides[1], sides[0].image.value_or(zero), language, error);
    const auto a =
        b ? AsImage(sides[0], sides[1].image.value_or(zero), language, error) : std::nullopt;
    if (!a || !b)
        return fail(error);
    const ImageDiff diff =
        CompareImages(*a, *b, language, anyPlan ? WrittenAddresses() : AllAddresses());
    for (const auto& line : DescribeDiff(diff, language))
        ctx.out << line << "\n";
    return diff.Same() ? kExitOk : 1;
}

const CommandRegistration kDiff({"diff", kUsage,
                                 "show what differs between two plan files or memory images, or "
                                 "one of them and the radio; exit status 1 when they differ",
                                 Diff});

}  // namespace
}  // namespace fw::cli
