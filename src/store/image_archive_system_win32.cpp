#include <cstdlib>

#include "store/image_archive.h"
#include "store/image_archive_system.h"
#include "store/win32_files.h"

namespace fw {
namespace {

std::string Variable(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value != nullptr ? win32::Narrow(value) : std::string();
}

bool Absolute(const std::string& path) {
    const bool drive = path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    const bool share = path.rfind("\\\\", 0) == 0;
    return drive || share;
}

}  // namespace

std::string ImageArchiveFolder() {
    // XDG_DATA_HOME is honoured as on Linux when it names an absolute folder, so a test or a
    // portable setup can put the archive elsewhere; else the user's local application data.
    const std::string data = Variable(L"XDG_DATA_HOME");
    const std::string local = Variable(L"LOCALAPPDATA");
    const std::string base = Absolute(data) ? data : Absolute(local) ? local : ".";
    return base + "\\freqwriter\\images";
}

bool ReserveNewFile(const std::string& path) {
    win32::Handle file(CreateFileW(win32::Widen(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.valid();
}

}  // namespace fw
