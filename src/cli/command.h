#pragma once
// Commands of freqwriter-cli. Each command lives in its own file and registers itself with a
// static CommandRegistration; main() dispatches on the first argument.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace fw::cli {

// Exit statuses shared by all commands.
enum ExitStatus : int {
    kExitOk = 0,
    kExitUsage = 1,          // bad arguments, or a file that cannot be read or written
    kExitPort = 2,           // the port cannot be opened
    kExitPassword = 3,       // the radio rejected the password
    kExitLink = 4,           // no answer, or a broken link
    kExitMismatch = 5,       // the radio does not hold what was written
    kExitPartial = 6,        // an import kept what it could and reported the rest
};

struct CommandContext {
    std::vector<std::string> args;  // arguments after the command name
    std::ostream& out;
    std::ostream& err;
};

using CommandFunction = std::function<int(CommandContext&)>;

struct Command {
    std::string name;
    std::string usage;    // one line: "decode IMAGE -o PLAN.qz [--english]"
    std::string summary;  // one line
    CommandFunction run;
};

struct CommandRegistration {
    CommandRegistration(Command command);
};

const std::vector<Command>& Commands();

// Runs the tool as main() does; separate so tests can call it in-process.
int RunCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);

}  // namespace fw::cli
