#pragma once
// Whole-file reads and writes. A write goes to a temporary file beside the target, is flushed
// to disk and then renamed over the target, so a failed write never destroys the file that was
// there and a reader never sees half a file.

#include <optional>
#include <string>
#include <string_view>

namespace fw {

// nullopt on success, else the system's reason ("Permission denied").
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes);

struct FileContents {
    bool ok = false;
    std::string bytes;
    std::string reason;  // the system's reason when !ok
};
// Reads a regular file of at most 64 MB; anything else (a pipe, a device, a folder) is refused
// at once with a reason, never waited on.
FileContents ReadWholeFile(const std::string& path);

}  // namespace fw
