// freqwriter-cli read: reads the radio's memory over a serial port into a plan file, as the read
// dialog followed by Save would.
#include <unistd.h>

#include <ostream>

#include "cli/command.h"
#include "cli/transfer_session.h"
#include "store/atomic_file.h"
#include "store/image_archive.h"
#include "store/plan_file.h"

namespace fw::cli {
namespace {

// The folder of `path` must take a new file, or the read would be lost at the end.
bool CanCreateIn(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

int Read(CommandContext& ctx) {
    auto options = ParseLinkOptions(LinkCommand::Read, ctx.args, ctx.err);
    if (!options) {
        return kExitUsage;
    }
    for (const std::string* out : {&options->planPath, &options->imageOut}) {
        if (!out->empty() && !CanCreateIn(*out)) {
            ctx.err << "freqwriter-cli: cannot create \"" << *out << "\": no such folder or no "
                    << "right to write there\n";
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
    const KeptImage kept = KeepImage(memory, ImageKind::Read);
    if (kept.ok()) {
        ctx.err << (options->english ? "kept the radio's image: " : "已保存对讲机的映像：")
                << kept.path << "\n";
    } else {
        ctx.err << "freqwriter-cli: warning: " << kept.error << "\n";
    }
    if (!options->imageOut.empty()) {
        const std::string_view bytes(reinterpret_cast<const char*>(memory.data()), memory.size());
        if (auto reason = WriteFileAtomically(options->imageOut, bytes)) {
            ctx.err << "freqwriter-cli: cannot write \"" << options->imageOut << "\": " << *reason
                    << "\n";
            return kExitUsage;
        }
    }
    const Language language = options->english ? Language::English : Language::Chinese;
    const PlanFileResult saved = SavePlanFile(plan, language, options->planPath);
    if (!saved.ok()) {
        ctx.err << "freqwriter-cli: " << saved.message << "\n";
        return kExitUsage;
    }
    return kExitOk;
}

const CommandRegistration kRead(
    {"read",
     "read --port PORT [--password PW] -o PLAN.qz [--image-out IMAGE] [--english] [--trace]",
     "read the radio over a serial port into a channel plan file", Read});

}  // namespace
}  // namespace fw::cli
