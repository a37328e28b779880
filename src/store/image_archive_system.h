#pragma once
// What the image archive needs from the system.

#include <string>

namespace fw {

// Reserves `path` for us alone: two threads or programs that pick the same name cannot both
// get it. The atomic write then replaces the empty file.
bool ReserveNewFile(const std::string& path);

}  // namespace fw
