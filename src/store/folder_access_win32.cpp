#include "store/folder_access.h"

#include "store/win32_files.h"

namespace fw {

bool CanCreateFileBeside(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    // Folder rights are not told by attributes: try it, with a file that deletes itself.
    const std::wstring probe = win32::Widen(dir) + L".fw-probe.tmp";
    win32::Handle file(CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return file.valid() || GetLastError() == ERROR_FILE_EXISTS;
}

}  // namespace fw
