#pragma once
// Reading and replacing small files whole. A replacement is written to a temporary file in the
// same folder, flushed to disk and renamed over the old file, so a crash or a full disk leaves
// either the old or the new content, never a mixture.

#include <cstddef>
#include <string>

namespace fw {

struct SmallFileContent {
    enum class State { Missing, Read, Unusable };
    State state = State::Missing;
    std::string bytes;
    std::string problem;  // why it is unusable, e.g. "it is a directory"
};

// Missing when the file or one of its folders does not exist. Never blocks: a pipe or device in
// place of the file is unusable, as is a file larger than `limit`.
SmallFileContent ReadSmallFile(const std::string& path, std::size_t limit);

// Creates the missing folders (private to the user) and replaces the file. Returns why it failed,
// empty on success.
std::string ReplaceFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace fw
