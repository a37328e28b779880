/*
 * The POSIX side of the image archive: where the folder lives, and how a new file name is claimed.
 */
#include <cstdio>
#include <cstdlib>

#include "store/image_archive.h"
#include "store/image_archive_system.h"

namespace fw {
namespace {

std::string Home() {
    const char* home = std::getenv("HOME");
    // An unset or empty HOME gives "./.local/share", relative to the current folder.
    return home != nullptr && *home != '\0' ? home : ".";
}

}  // namespace

std::string ImageArchiveFolder() {
    // A relative XDG_DATA_HOME is to be ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string base =
        data != nullptr && data[0] == '/' ? std::string(data) : Home() + "/.local/share";
    return base + "/freqwriter/images";
}

bool ReserveNewFile(const std::string& path) {
    // The "x" flag makes the open fail when the file exists, so of two callers racing for one name
    // only one succeeds.
    std::FILE* file = std::fopen(path.c_str(), "wbx");
    if (file == nullptr)
        return false;
    std::fclose(file);
    return true;
}

}  // namespace fw
