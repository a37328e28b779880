#pragma once
// The command line as UTF-8 texts, and the standard streams set up to pass bytes unchanged, so
// that the tool's messages and files are the same bytes on every system; the process is set up
// so that a failed write is reported, never fatal.

#include <string>
#include <vector>

namespace fw::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace fw::cli
