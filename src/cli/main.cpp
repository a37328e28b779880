/*
 * Finds and runs the subcommand named by the first argument. Each command file defines a static
 * CommandRegistration whose constructor appends its command to a function-local registry, so the
 * list is filled as the program's static objects are built, and Commands() reads it. RunCli
 * answers general and per-command help itself; otherwise it passes the arguments after the name,
 * with the output and error streams, to the command's run function, whose return becomes the exit
 * status.
 */
#include <algorithm>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/program_arguments.h"

namespace fw::cli {
namespace {

std::vector<Command>& Registry() {
    // Built on first use, so a registration made by another file's static object never finds the
    // vector unconstructed.
    static std::vector<Command> commands;
    return commands;
}

void PrintHelp(std::ostream& out) {
    out << "freqwriter-cli: read, write and convert channel plans of the 16-channel radio\n\n"
           "Usage:\n";
    // By name: the order in which the commands register depends on how the program was linked.
    std::vector<const Command*> sorted;
    for (const auto& c : Commands()) {
        sorted.push_back(&c);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const Command* a, const Command* b) { return a->name < b->name; });
    for (const Command* c : sorted) {
        out << "  freqwriter-cli " << c->usage << "\n      " << c->summary << "\n";
    }
    out << "\nExit status: 0 success, 1 bad arguments or file error, 2 port cannot be opened,\n"
           "3 password rejected, 4 no answer or broken link, 5 the radio does not hold what was\n"
           "written, 6 an import kept what it could and reported the rest.\n";
}

}  // namespace

CommandRegistration::CommandRegistration(Command command) {
    Registry().push_back(std::move(command));
}

const std::vector<Command>& Commands() { return Registry(); }

int RunCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
    if (argv.size() < 2 || argv[1] == "--help" || argv[1] == "-h" || argv[1] == "help") {
        // No command at all prints help to the error stream as a usage error; asked-for help goes
        // to standard output with status 0.
        PrintHelp(argv.size() < 2 ? err : out);
        return argv.size() < 2 ? kExitUsage : kExitOk;
    }
    for (const auto& c : Commands()) {
        if (c.name == argv[1]) {
            // --help or -h anywhere after the name shows that command's usage instead of running
            // it.
            const bool help = std::any_of(argv.begin() + 2, argv.end(), [](const std::string& a) {
                return a == "--help" || a == "-h";
            });
            if (help) {
                out << "usage: freqwriter-cli " << c.usage << "\n" << c.summary << "\n";
                return kExitOk;
            }
            CommandContext ctx{{argv.begin() + 2, argv.end()}, out, err};
            return c.run(ctx);
        }
    }
    err << "freqwriter-cli: unknown command '" << argv[1] << "' (try --help)\n";
    return kExitUsage;
}

}  // namespace fw::cli

int main(int argc, char** argv) {
    const std::vector<std::string> args = fw::cli::ProgramArguments(argc, argv);
    return fw::cli::RunCli(args, std::cout, std::cerr);
}
