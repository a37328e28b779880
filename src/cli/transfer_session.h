#pragma once
// What the read and write commands share: their options, the radio link on the core event
// loop, and a transfer host that prints instead of showing windows and answers every prompt
// with Cancel.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "image/codec.h"
#include "link/transfer_host.h"
#include "model/channel_plan.h"

namespace fw::cli {

struct LinkOptions {
    std::string port;
    std::string password;
    std::string newPassword;
    bool changePassword = false;
    std::string planPath;  // read: -o; write: the positional argument
    std::string imageOut;  // read: --image-out
    std::string basePath;  // write: --base
    bool english = false;
    bool trace = false;
    // write: sent as it stands instead of the plan's encoding.
    std::optional<WriteImage> sendAsIs;
};

enum class LinkCommand { Read, Write };

// nullopt after printing one line on `err`.
std::optional<LinkOptions> ParseLinkOptions(LinkCommand command,
                                            const std::vector<std::string>& args,
                                            std::ostream& err);

// Runs one transfer over the port and returns the exit status. `memory` holds the carried-over
// bytes for a write and receives the radio's memory after a read.
int RunLinkTransfer(LinkCommand command, const LinkOptions& options, ChannelPlan& plan,
                    MemoryImage& memory, std::ostream& err);

// A password as the dialogs take it: at most 6 characters from 0-9, A, H, N, U and W, lower-case
// letters taken as upper-case; nullopt when it breaks that rule.
std::optional<std::string> NormalisePassword(const std::string& text);

// The plan as the program starts, or as after the language dialog switched to English.
ChannelPlan StartingPlan(bool english);

}  // namespace fw::cli
