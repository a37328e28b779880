#pragma once
// The safe write: read the radio and keep its image, write, read back and compare. Used by
// `write`, `restore` and anything that programs radios; each call runs its own transfers on its
// own port and event loop and shares nothing, so calls for different ports may run in parallel
// threads.

#include <iosfwd>
#include <optional>
#include <string>
#include <variant>

#include "cli/transfer_session.h"
#include "image/codec.h"
#include "image/image_diff.h"
#include "model/channel_plan.h"

namespace fw::cli {

struct SafeWriteOptions {
    bool backup = true;   // read the radio first, keep its image, carry bytes over from it
    bool verify = true;   // read back and compare every address the write sent
    bool dryRun = false;  // read, then only show what the write would change
    std::optional<MemoryImage> base;  // carried-over bytes from here instead of the first read
    std::string archiveFolder;        // empty: ImageArchiveFolder()
};

// What is written: a plan (in the language of LinkOptions::english, encoded after the first
// read) or a kept 1024-byte image, whose addresses a write sends are sent as they stand.
using WriteSource = std::variant<ChannelPlan, MemoryImage>;

struct SafeWriteResult {
    int status = 0;            // exit status (ExitStatus of cli/command.h)
    std::string beforeImage;   // the kept image read before the write, if any
    std::string writtenImage;  // the kept image the radio should hold afterwards, if any
    ImageDiff differences;     // status 5: what the check found; dry run: what would change
    double readSeconds = 0;    // each phase's wall time
    double writeSeconds = 0;
    double verifySeconds = 0;
};

// Progress and messages go to `err` (one line each), a dry run's list of changes to `out`.
SafeWriteResult SafeWrite(const LinkOptions& link, const WriteSource& source,
                          const SafeWriteOptions& options, std::ostream& out, std::ostream& err);

// The options of a write (as ParseLinkOptions reads them) with --no-backup, --no-verify and
// --dry-run taken into `safe`; nullopt after one line on `err`.
std::optional<LinkOptions> ParseSafeWriteOptions(std::vector<std::string> args,
                                                 SafeWriteOptions& safe, std::ostream& err);

}  // namespace fw::cli
