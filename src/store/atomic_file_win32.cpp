/*
 * Windows forms of the atomic write, the writability check and the whole-file read. A write first
 * makes the missing folders if asked. It then sends the bytes straight to a device, meaning a
 * handle whose type is not a disk file, or else replaces the file whole through
 * win32::ReplaceWhole. CheckWritable refuses folders and read-only files by their attributes and
 * lets devices through. It tests a folder by creating a probe file that is deleted when its handle
 * closes. ReadWholeFile turns win32::ReadWhole's refusals and error codes into FileContents'
 * Problem, reason and errno values.
 */
#include "store/atomic_file.h"

#include <cerrno>

#include "store/win32_files.h"

namespace fw {
namespace {

std::string FolderOf(const std::string& path) {
    // Either separator counts, e.g. "C:\data\list.csv" gives "C:\data"; a bare name gives the
    // current folder ".".
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

// A device (NUL, CON, a COM port) is written to directly and never replaced.
bool IsDevice(const std::wstring& path) {
    // Access 0 with OPEN_EXISTING only queries the object: nothing is created or opened for data.
    // A path that cannot be opened counts as no device.
    win32::Handle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    return file.valid() && GetFileType(file.get()) != FILE_TYPE_DISK;
}

// Opened as it exists, never created or truncated, and written with a single WriteFile call; the
// failure text comes from GetLastError.
std::optional<std::string> WriteIntoDevice(const std::wstring& path, std::string_view bytes) {
    win32::Handle file(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.valid())
        return win32::ErrorText(GetLastError());
    DWORD written = 0;
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                   nullptr))
        return win32::ErrorText(GetLastError());
    return std::nullopt;
}

}  // namespace

// Windows keeps no Unix mode: a new file gets the folder's inherited permissions, and
// `newFileMode` has nothing to say there.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                               const WriteOptions& options) {
    if (options.createFolders) {
        const std::string folder = FolderOf(path);
        if (const DWORD error = win32::MakeFolders(folder); error != 0)
            return "cannot create the folder '" + folder + "': " + win32::ErrorText(error);
    }
    const std::wstring wide = win32::Widen(path);
    // Devices are checked first so that NUL or a COM port is written to and never replaced by a
    // file.
    if (IsDevice(wide))
        return WriteIntoDevice(wide, bytes);
    if (const DWORD error = win32::ReplaceWhole(path, bytes); error != 0)
        return win32::ErrorText(error);
    return std::nullopt;
}

std::optional<std::string> CheckWritable(const std::string& path) {
    const std::wstring wide = win32::Widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // When the attributes cannot be read and the path is no device, the check falls through to the
    // folder probe, so a file not there yet is judged by its folder.
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return "Is a directory";
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
            return win32::ErrorText(ERROR_ACCESS_DENIED);
    } else if (IsDevice(wide)) {
        return std::nullopt;
    }
    // Folder rights are not told by attributes: try it, with a file that deletes itself.
    const std::string folder = FolderOf(path);
    // CREATE_NEW never opens an existing file; a probe already standing there (ERROR_FILE_EXISTS)
    // is not treated as a refusal.
    const std::wstring probe = win32::Widen(folder) + L"\\.fw-probe.tmp";
    win32::Handle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    if (!file.valid() && GetLastError() != ERROR_FILE_EXISTS)
        return win32::ErrorText(GetLastError());
    return std::nullopt;
}

FileContents ReadWholeFile(const std::string& path, std::size_t limit) {
    using Refusal = win32::WholeFile::Refusal;
    using Problem = FileContents::Problem;
    win32::WholeFile file = win32::ReadWhole(path, limit);
    FileContents result;
    auto fail = [&result](Problem problem, std::string reason) {
        result.problem = problem;
        result.reason = std::move(reason);
        return result;
    };
    // Refusals leave result.error at 0; only system errors below set an errno.
    switch (file.refusal) {
        case Refusal::Folder:
            return fail(Problem::Directory, "Is a directory");
        case Refusal::NotRegular:
            return fail(Problem::NotRegular, "It is not a regular file");
        case Refusal::TooLarge:
            return fail(Problem::TooLarge,
                        limit == kWholeFileLimit
                            ? std::string("It is larger than 64 MB")
                            : "It is larger than " + std::to_string(limit) + " bytes");
        case Refusal::None:
            break;
    }
    // E.g. ERROR_PATH_NOT_FOUND gives Missing with ENOENT, ERROR_ACCESS_DENIED gives System with
    // EACCES, and any other code gives System with EIO.
    if (file.error != 0) {
        const bool missing = file.error == ERROR_FILE_NOT_FOUND ||
                             file.error == ERROR_PATH_NOT_FOUND;
        result.error = missing ? ENOENT : file.error == ERROR_ACCESS_DENIED ? EACCES : EIO;
        return fail(missing ? Problem::Missing : Problem::System, win32::ErrorText(file.error));
    }
    result.ok = true;
    result.bytes = std::move(file.bytes);
    return result;
}

}  // namespace fw
