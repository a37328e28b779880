#pragma once
// Windows only: the pieces the store's Windows files share. Paths and texts are UTF-8 inside the
// program and UTF-16 at the system's calls, so a path with Chinese characters works whatever the
// system's code page.

#include <windows.h>

#include <string>
#include <string_view>

namespace fw::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);

// The reason for a system error in the words Linux uses for the same fault ("Permission
// denied"), so that messages read the same on both; the system's own text for the rest.
std::string ErrorText(DWORD error);

class Handle {
  public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    // The error of closing, 0 when it closed or was not open.
    DWORD Close();
    HANDLE Release() {
        HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    void Reset(HANDLE handle) {
        Close();
        handle_ = handle;
    }

  private:
    HANDLE handle_;
};

// Reads a file whole. `error` is set on a failure of the system; a folder, a device or a file
// larger than `limit` is refused before anything is read.
struct WholeFile {
    enum class Refusal { None, Folder, NotRegular, TooLarge };
    DWORD error = 0;
    Refusal refusal = Refusal::None;
    std::string bytes;
    bool ok() const { return error == 0 && refusal == Refusal::None; }
};
WholeFile ReadWhole(const std::string& path, unsigned long long limit);

// Writes `bytes` to a temporary file in the target's folder, flushes it to disk and puts it in
// place of the target (following a symbolic link to its file). Returns the system's error, 0 on
// success; the temporary file never stays behind.
DWORD ReplaceWhole(const std::string& path, std::string_view bytes);

// Creates `folder` and the folders above it that are missing.
DWORD MakeFolders(const std::string& folder);

}  // namespace fw::win32
