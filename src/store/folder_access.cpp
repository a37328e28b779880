/*
 * Asks the system whether the folder holding path allows new entries; creating one needs both
 * write and search rights on that folder.
 */
#include "store/folder_access.h"

#include <unistd.h>

namespace fw {

bool CanCreateFileBeside(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
}

}  // namespace fw
