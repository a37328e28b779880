// freqwriter-cli write: writes a plan file into the radio over a serial port, as Open followed
// by the write dialog would.
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/transfer_session.h"

namespace fw::cli {
namespace {

int Write(CommandContext& ctx) {
    auto options = ParseLinkOptions(LinkCommand::Write, ctx.args, ctx.err);
    if (!options) {
        return kExitUsage;
    }
    // The bytes a write carries over from the last read: from --base, else all zero.
    MemoryImage memory{};
    if (!options->basePath.empty()) {
        std::string error;
        auto base = ReadMemoryImage(options->basePath, error);
        if (!base) {
            ctx.err << "freqwriter-cli write: " << error << "\n";
            return kExitUsage;
        }
        memory = *base;
    }
    PlanArgument loaded = LoadPlanArgument(options->planPath, options->english);
    if (!loaded.error.empty()) {
        ctx.err << "freqwriter-cli write: " << loaded.error << "\n";
        return kExitUsage;
    }
    return RunLinkTransfer(LinkCommand::Write, *options, loaded.plan, memory, ctx.err);
}

const CommandRegistration kWrite({"write",
                                  "write --port PORT [--password PW] [--new-password PW] PLAN.qz "
                                  "[--base IMAGE] [--english] [--trace]",
                                  "write a channel plan file into the radio over a serial port",
                                  Write});

}  // namespace
}  // namespace fw::cli
