#pragma once
// Whole-file reads and writes; every file the programs write goes through here.
//
// A regular file (or a symbolic link to one) is replaced atomically: the bytes go to a short
// temporary file in the target's folder, are flushed to disk and renamed over the target, which
// keeps its mode and owner, and the folder is flushed too. A failed write never destroys the
// file that was there, a reader never sees half a file, and no temporary file is left behind.
// A device, FIFO or socket (/dev/null, /dev/stdout, a pipe) is written to directly and never
// replaced. A folder, or a link that leads nowhere, is refused.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace fw {

struct WriteOptions {
    // Creates the missing folders of the path, private to the user.
    bool createFolders = false;
    // The mode of a file that did not exist before, less the umask.
    mode_t newFileMode = 0666;
};

// nullopt on success, else the reason ("Permission denied").
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                               const WriteOptions& options = {});

// Why a target cannot be written at all, checked before long work whose result would
// otherwise be lost; nullopt when a write can be tried. Creates nothing.
std::optional<std::string> CheckWritable(const std::string& path);

struct FileContents {
    enum class Problem { None, Missing, System, Directory, NotRegular, TooLarge };
    bool ok = false;
    std::string bytes;
    std::string reason;  // the system's reason when !ok
    Problem problem = Problem::None;
    int error = 0;  // errno for Missing and System
};

constexpr std::size_t kWholeFileLimit = 64u << 20;

// Reads a regular file of at most `limit` bytes; anything else (a pipe, a device, a folder) is
// refused at once with a reason, never waited on. Missing when the file or a folder of its
// path does not exist.
FileContents ReadWholeFile(const std::string& path, std::size_t limit = kWholeFileLimit);

}  // namespace fw
