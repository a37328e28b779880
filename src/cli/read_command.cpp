// freqwriter-cli read: reads the radio's memory over a serial port into a plan file, as the read
// dialog followed by Save would.
#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/command.h"
#include "cli/transfer_session.h"
#include "store/atomic_file.h"
#include "store/image_archive.h"
#include "store/plan_file.h"
#include "store/utf8_path.h"

namespace fw::cli {
namespace {

std::string_view Bytes(const MemoryImage& memory) {
    return {reinterpret_cast<const char*>(memory.data()), memory.size()};
}

// A finished read whose output could not be written, and that the archive could not keep
// either, is kept beside the output under a name nothing else uses, so the radio need not be
// read again; beside a device or a pipe (/dev/stdout) means in the current folder. Returns
// where, or nothing when even that failed.
std::optional<std::string> KeepBesideOutput(std::string output, const MemoryImage& memory) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status target = fs::status(Utf8Path(output), error);
    if (fs::exists(target) && !fs::is_regular_file(target))
        output = Utf8String(fs::absolute(Utf8Path(output.substr(output.rfind('/') + 1))));
    for (int n = 0; n < 100; ++n) {
        const std::string path =
            output + (n == 0 ? std::string() : "." + std::to_string(n)) + ".image.bin";
        if (fs::exists(fs::symlink_status(Utf8Path(path), error)))
            continue;
        if (!WriteFileAtomically(path, Bytes(memory)))
            return path;
        return std::nullopt;
    }
    return std::nullopt;
}

int Read(CommandContext& ctx) {
    auto options = ParseLinkOptions(LinkCommand::Read, ctx.args, ctx.err);
    if (!options) {
        return kExitUsage;
    }
    // Checked before the radio is read, or the read would be lost at the end.
    for (const std::string* out : {&options->planPath, &options->imageOut}) {
        if (out->empty())
            continue;
        if (auto reason = CheckWritable(*out)) {
            ctx.err << "freqwriter-cli read: cannot create \"" << *out << "\": " << *reason
                    << "\n";
            return kExitUsage;
        }
    }
    ChannelPlan plan = StartingPlan(options->english);
    MemoryImage memory{};
    const int status = RunLinkTransfer(LinkCommand::Read, *options, plan, memory, ctx.err);
    if (status != kExitOk) {
        return status;
    }
    // Every read is kept; not keeping it loses nothing of this read, so it only warns.
    const KeptImage archived = KeepImage(memory, ImageKind::Read);
    if (archived.ok()) {
        ctx.err << (options->english ? "kept the radio's image: " : "已保存对讲机的映像：")
                << archived.path << "\n";
    } else {
        ctx.err << "freqwriter-cli read: warning: " << archived.error << "\n";
    }
    std::string failure;
    bool imageKept = false;
    if (!options->imageOut.empty()) {
        if (auto reason = WriteFileAtomically(options->imageOut, Bytes(memory)))
            failure = "cannot write \"" + options->imageOut + "\": " + *reason;
        else
            imageKept = true;
    }
    const Language language = options->english ? Language::English : Language::Chinese;
    const PlanFileResult saved = SavePlanFile(plan, language, options->planPath);
    if (!saved.ok() && failure.empty())
        failure = saved.message;
    if (failure.empty())
        return kExitOk;

    ctx.err << "freqwriter-cli read: " << failure;
    const std::optional<std::string> kept =
        imageKept       ? std::optional(options->imageOut)
        : archived.ok() ? std::optional(archived.path)
                        : KeepBesideOutput(options->planPath, memory);
    if (kept) {
        ctx.err << "; the radio's memory is kept in \"" << *kept << "\" (freqwriter-cli decode \""
                << *kept << "\" -o PLAN.qz makes the plan of it)";
    } else {
        ctx.err << "; the radio's memory could not be kept either";
    }
    ctx.err << "\n";
    return kExitUsage;
}

const CommandRegistration kRead(
    {"read",
     "read --port PORT [--password PW] -o PLAN.qz [--image-out IMAGE] [--english] [--trace]",
     "read the radio over a serial port into a channel plan file", Read});

}  // namespace
}  // namespace fw::cli
