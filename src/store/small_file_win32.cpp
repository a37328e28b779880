/*
 * Wraps the Windows whole-file helpers for the store. ReadSmallFile turns a ReadWhole result into
 * a SmallFileContent with a readable problem text. ReplaceFileAtomically creates the target's
 * folder and then hands the bytes to ReplaceWhole.
 */
#include "store/small_file.h"

#include "store/win32_files.h"

namespace fw {
namespace {

// Gives the part before the last slash or backslash, or "." when there is none: "a\\b.txt" gives
// "a" and "b.txt" gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

SmallFileContent ReadSmallFile(const std::string& path, std::size_t limit) {
    using Refusal = win32::WholeFile::Refusal;
    win32::WholeFile file = win32::ReadWhole(path, limit);
    SmallFileContent result;
    // A missing file or folder is not a problem: the result goes back as constructed, with no
    // problem text.
    if (file.error == ERROR_FILE_NOT_FOUND || file.error == ERROR_PATH_NOT_FOUND)
        return result;
    result.state = SmallFileContent::State::Unusable;
    switch (file.refusal) {
        case Refusal::Folder:
            result.problem = "it is a directory";
            return result;
        case Refusal::NotRegular:
            result.problem = "it is not a regular file";
            return result;
        case Refusal::TooLarge:
            result.problem = "it is larger than " + std::to_string(limit) + " bytes";
            return result;
        case Refusal::None:
            break;
    }
    if (file.error != 0) {
        result.problem = win32::ErrorText(file.error);
        return result;
    }
    result.state = SmallFileContent::State::Read;
    result.bytes = std::move(file.bytes);
    return result;
}

// Returns an empty string on success, otherwise the message of the first step that failed.
std::string ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string folder = FolderOf(path);
    if (const DWORD error = win32::MakeFolders(folder); error != 0)
        return "cannot create the folder '" + folder + "': " + win32::ErrorText(error);
    if (const DWORD error = win32::ReplaceWhole(path, bytes); error != 0)
        return win32::ErrorText(error);
    return {};
}

}  // namespace fw
