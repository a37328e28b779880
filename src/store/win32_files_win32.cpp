/*
 * Implements the Windows side of the store's file access: UTF-8 to UTF-16 conversion at the system
 * calls, error texts worded as on Linux, an owning HANDLE wrapper, a bounded whole-file read and
 * an atomic replace. ReplaceWhole resolves a symbolic link with ResolveTarget, creates a uniquely
 * named sibling through TemporaryName and fills it with WriteAll. It then flushes and closes that
 * file and moves it over the target. System errors leave as DWORD values for ErrorText to turn
 * into words.
 */
#include "store/win32_files.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>
#include <vector>

namespace fw::win32 {
namespace {

struct ErrorWords {
    DWORD error;
    int errnoValue;
};
// System errors that have an errno counterpart. ErrorText asks the C++ generic category for that
// errno's message, so ERROR_ACCESS_DENIED reads as EACCES does on Linux. Codes not listed fall
// back to the system's own text.
constexpr ErrorWords kErrorWords[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},      {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},        {ERROR_BAD_NETPATH, ENOENT},
    {ERROR_ACCESS_DENIED, EACCES},       {ERROR_WRITE_PROTECT, EROFS},
    {ERROR_SHARING_VIOLATION, EBUSY},    {ERROR_LOCK_VIOLATION, EBUSY},
    {ERROR_DISK_FULL, ENOSPC},           {ERROR_HANDLE_DISK_FULL, ENOSPC},
    {ERROR_FILE_EXISTS, EEXIST},         {ERROR_ALREADY_EXISTS, EEXIST},
    {ERROR_DIRECTORY, ENOTDIR},          {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},   {ERROR_OUTOFMEMORY, ENOMEM},
    {ERROR_TOO_MANY_OPEN_FILES, EMFILE}, {ERROR_NOT_READY, EIO},
    {ERROR_CRC, EIO},                    {ERROR_GEN_FAILURE, EIO},
};

std::wstring TemporaryName(const std::wstring& target) {
    // A short name in the target's folder: whatever length the target's name has, this fits.
    const size_t slash = target.find_last_of(L"\\/");
    // The folder keeps its trailing separator, so "C:\\d\\f.txt" gives "C:\\d\\". A bare name
    // gives an empty folder, which puts the temporary file in the current directory.
    const std::wstring folder = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
    std::random_device device;
    wchar_t name[32];
    // Eight hex digits of a random value: 0x1a2b gives ".fw00001a2b.tmp". If the name is already
    // taken, ReplaceWhole tries again.
    swprintf(name, 32, L".fw%08x.tmp", static_cast<unsigned>(device()));
    return folder + name;
}

// A symbolic link is followed, so that the link stays and its file is replaced.
std::wstring ResolveTarget(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // Only reparse points are resolved. A path that does not exist, or is an ordinary file or
    // folder, is used as given.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return path;
    // No access rights are requested; the handle only serves to name the final file. Backup
    // semantics let the call open a folder as well.
    Handle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid())
        return path;
    std::vector<wchar_t> buffer(32768);
    const DWORD n = GetFinalPathNameByHandleW(file.get(), buffer.data(),
                                              static_cast<DWORD>(buffer.size()), 0);
    // Zero means failure, and a count at or above the buffer's size means the name did not fit; in
    // both cases the path is kept as given.
    if (n == 0 || n >= buffer.size())
        return path;
    return std::wstring(buffer.data(), n);
}

DWORD WriteAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        // Each WriteFile call gets at most 1 MiB, so 2.5 MiB goes out as 1, 1 and 0.5 MiB, and the
        // size always fits in a DWORD.
        const DWORD piece = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), piece, &written, nullptr))
            return GetLastError();
        // A call that succeeds but writes nothing would make the loop spin forever, so it ends the
        // write as a fault.
        if (written == 0)
            return ERROR_WRITE_FAULT;
        bytes.remove_prefix(written);
    }
    return 0;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                      nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

std::string Narrow(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n,
                        nullptr, nullptr);
    return utf8;
}

std::string ErrorText(DWORD error) {
    for (const ErrorWords& words : kErrorWords) {
        if (words.error == error)
            return std::generic_category().message(words.errnoValue);
    }
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = n > 0 ? Narrow(std::wstring_view(text, n)) : std::string();
    LocalFree(text);
    // Trailing line breaks, spaces and full stops are trimmed, so "Some text.\r\n" becomes "Some
    // text". A code with no system text becomes "system error " followed by its number.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == '.' || message.back() == ' '))
        message.pop_back();
    return message.empty() ? "system error " + std::to_string(error) : message;
}

DWORD Handle::Close() {
    if (!valid())
        return 0;
    const BOOL closed = CloseHandle(handle_);
    // The handle is forgotten even when closing fails, so a second Close or the destructor returns
    // 0 and does not close it again.
    handle_ = INVALID_HANDLE_VALUE;
    return closed ? 0 : GetLastError();
}

WholeFile ReadWhole(const std::string& path, unsigned long long limit) {
    WholeFile result;
    const std::wstring wide = Widen(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // A folder is refused by its attributes before any open. If the attributes cannot be read,
    // CreateFileW below reports the reason, such as a missing file.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        result.refusal = WholeFile::Refusal::Folder;
        return result;
    }
    Handle file(CreateFileW(wide.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        result.error = GetLastError();
        return result;
    }
    // A device (NUL, CON, a serial port) is never read: it could be read forever or block.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        result.refusal = WholeFile::Refusal::NotRegular;
        return result;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        result.error = GetLastError();
        return result;
    }
    if (static_cast<unsigned long long>(size.QuadPart) > limit) {
        result.refusal = WholeFile::Refusal::TooLarge;
        return result;
    }
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &n, nullptr)) {
            result.error = GetLastError();
            result.bytes.clear();
            return result;
        }
        if (n == 0)
            break;
        // The file may grow while it is read.
        if (result.bytes.size() + n > limit) {
            result.refusal = WholeFile::Refusal::TooLarge;
            result.bytes.clear();
            return result;
        }
        result.bytes.append(buffer, n);
    }
    return result;
}

DWORD ReplaceWhole(const std::string& path, std::string_view bytes) {
    const std::wstring target = ResolveTarget(Widen(path));
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A file cannot take a folder's place, and a read-only file is left alone; both refusals come
    // back as ERROR_ACCESS_DENIED.
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return ERROR_ACCESS_DENIED;
    // A read-only file stays as it is, as it would with a plain overwrite.
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return ERROR_ACCESS_DENIED;

    std::wstring temporary;
    Handle file;
    // CREATE_NEW fails on a name that already exists, so up to eight random names are tried. Any
    // other failure ends the call at once with its error.
    for (int attempt = 0; attempt < 8 && !file.valid(); ++attempt) {
        temporary = TemporaryName(target);
        file.Reset(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid() && GetLastError() != ERROR_FILE_EXISTS)
            return GetLastError();
    }
    if (!file.valid())
        return ERROR_FILE_EXISTS;

    DWORD error = WriteAll(file.get(), bytes);
    if (error == 0 && !FlushFileBuffers(file.get()))
        error = GetLastError();
    // The file is closed before it is moved. A close error counts only when writing and flushing
    // succeeded.
    if (const DWORD closeError = file.Close(); error == 0)
        error = closeError;
    // For an existing target, a failed ReplaceFileW falls back to a move that overwrites it. For a
    // new target, the move has no replace flag, so a file created there since the check makes the
    // move fail instead of being overwritten.
    if (error == 0 && exists) {
        // ReplaceFileW keeps the old file's attributes and permissions on the new one.
        if (!ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                          REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) &&
            !MoveFileExW(temporary.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            error = GetLastError();
    } else if (error == 0 &&
               !MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    // Only a failure leaves the temporary file behind, and it is deleted here; on success it has
    // become the target.
    if (error != 0)
        DeleteFileW(temporary.c_str());
    return error;
}

DWORD MakeFolders(const std::string& folder) {
    const std::wstring wide = Widen(folder);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    // An existing folder counts as success; an existing file of that name gives ERROR_DIRECTORY.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? 0 : ERROR_DIRECTORY;
    const size_t slash = folder.find_last_of("\\/");
    // Parents are made first by recursion, which stops at a leading separator or a drive root. For
    // "C:\\a\\b" it recurses to "C:\\a"; there the slash follows a colon, so it creates "C:\\a"
    // and then "C:\\a\\b".
    if (slash != std::string::npos && slash > 0 && folder[slash - 1] != ':') {
        if (const DWORD error = MakeFolders(folder.substr(0, slash)); error != 0)
            return error;
    }
    // ERROR_ALREADY_EXISTS counts as success, covering a folder made elsewhere between the check
    // and this call.
    if (!CreateDirectoryW(wide.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
        return GetLastError();
    return 0;
}

}  // namespace fw::win32
