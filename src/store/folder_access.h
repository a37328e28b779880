#pragma once
// Whether a new file can be created beside `path` (in the folder it names, or the current one),
// asked before work that would be lost if its result could not be saved.

#include <string>

namespace fw {

bool CanCreateFileBeside(const std::string& path);

}  // namespace fw
