#include "store/atomic_file.h"

#include "store/win32_files.h"

namespace fw {
namespace {

// Far more than any file this program writes; keeps a wrong choice from filling the memory.
constexpr unsigned long long kReadLimit = 64u << 20;

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (const DWORD error = win32::ReplaceWhole(path, bytes); error != 0)
        return win32::ErrorText(error);
    return std::nullopt;
}

FileContents ReadWholeFile(const std::string& path) {
    using Refusal = win32::WholeFile::Refusal;
    win32::WholeFile file = win32::ReadWhole(path, kReadLimit);
    FileContents result;
    switch (file.refusal) {
        case Refusal::Folder:
            result.reason = "Is a directory";
            return result;
        case Refusal::NotRegular:
            result.reason = "It is not a regular file";
            return result;
        case Refusal::TooLarge:
            result.reason = "It is larger than 64 MB";
            return result;
        case Refusal::None:
            break;
    }
    if (file.error != 0) {
        result.reason = win32::ErrorText(file.error);
        return result;
    }
    result.ok = true;
    result.bytes = std::move(file.bytes);
    return result;
}

}  // namespace fw
