#include "cli/program_arguments.h"

#include <csignal>

namespace fw::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // A file-size limit makes a write fail with "File too large", reported like any other
    // failure, instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
    return {argv, argv + argc};
}

}  // namespace fw::cli
