// freqwriter-cli restore: writes a kept memory image back into the radio. Every address a write
// sends comes from the image as it stands, with the same backup before and check after as a
// write.
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/safe_write.h"
#include "cli/transfer_session.h"

namespace fw::cli {
namespace {

int Restore(CommandContext& ctx) {
    SafeWriteOptions safe;
    auto options = ParseSafeWriteOptions(ctx.args, safe, ctx.err);
    if (!options) {
        return kExitUsage;
    }
    if (!options->basePath.empty()) {
        ctx.err << "freqwriter-cli: restore takes every byte from the image; --base does not "
                   "apply\n";
        return kExitUsage;
    }
    std::string error;
    const auto image = ReadMemoryImage(options->planPath, error);
    if (!image) {
        ctx.err << "freqwriter-cli: " << error << "\n";
        return kExitUsage;
    }
    return SafeWrite(*options, *image, safe, ctx.out, ctx.err).status;
}

const CommandRegistration kRestore(
    {"restore",
     "restore IMAGE --port PORT [--password PW] [--new-password PW] [--english] [--trace] "
     "[--no-backup] [--no-verify] [--dry-run]",
     "write a kept 1024-byte image back into the radio, with the write's backup and check",
     Restore});

}  // namespace
}  // namespace fw::cli
