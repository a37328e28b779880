#include "cli/program_arguments.h"

namespace fw::cli {

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return {argv, argv + argc};
}

}  // namespace fw::cli
