// freqwriter-cli write: writes a plan file into the radio over a serial port, as Open followed
// by the write dialog would; by default the radio is read and its image kept first, and read
// back and compared afterwards.
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/safe_write.h"
#include "cli/transfer_session.h"

namespace fw::cli {
namespace {

int Write(CommandContext& ctx) {
    SafeWriteOptions safe;
    auto options = ParseSafeWriteOptions(ctx.args, safe, ctx.err);
    if (!options) {
        return kExitUsage;
    }
    // The bytes a write carries over: from --base, else from the read before the write.
    if (!options->basePath.empty()) {
        std::string error;
        auto base = ReadMemoryImage(options->basePath, error);
        if (!base) {
            ctx.err << "freqwriter-cli write: " << error << "\n";
            return kExitUsage;
        }
        safe.base = *base;
    }
    PlanArgument loaded = LoadPlanArgument(options->planPath, options->english);
    if (!loaded.error.empty()) {
        ctx.err << "freqwriter-cli write: " << loaded.error << "\n";
        return kExitUsage;
    }
    return SafeWrite(*options, loaded.plan, safe, ctx.out, ctx.err).status;
}

const CommandRegistration kWrite(
    {"write",
     "write --port PORT [--password PW] [--new-password PW] PLAN.qz [--base IMAGE] [--english] "
     "[--trace] [--no-backup] [--no-verify] [--dry-run]",
     "write a channel plan file into the radio over a serial port, keeping the radio's image "
     "first and checking the write by reading it back",
     Write});

}  // namespace
}  // namespace fw::cli
