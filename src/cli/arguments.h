#pragma once
// The one argument parser of freqwriter-cli: positional arguments, options that take a value
// ("-o FILE") and plain switches ("--english"), with the same message for the same mistake in
// every command. "-o -" names the standard output.

#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "image/codec.h"
#include "model/channel_plan.h"

namespace fw::cli {

struct Arguments {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;
    std::set<std::string> switches;
    std::string error;  // empty when the arguments are fine

    std::optional<std::string> Value(const std::string& option) const;
    bool Has(const std::string& flag) const { return switches.count(flag) != 0; }
};

// `valueOptions` take the next argument; `switchOptions` stand alone. Expects exactly
// `positionalCount` positional arguments and every option in `required`.
Arguments ParseArguments(const std::vector<std::string>& args,
                         const std::set<std::string>& valueOptions,
                         const std::set<std::string>& switchOptions,
                         const std::set<std::string>& required, size_t positionalCount);

// Prints "freqwriter-cli COMMAND: MESSAGE (usage: ...)" on `err`, the usage being the
// command's registered one, and returns the exit status for bad arguments.
int ArgumentError(std::ostream& err, const std::string& command, const std::string& message);

// A whole 1024-byte memory image, or the message why not.
std::optional<MemoryImage> ReadMemoryImage(const std::string& path, std::string& error);

// The plan file named by the one positional argument, loaded as Open loads it into the window of
// the language --english chooses.
struct PlanArgument {
    ChannelPlan plan;
    Language language = Language::Chinese;
    std::string error;  // empty when the plan loaded
};
PlanArgument LoadPlanArgument(const Arguments& args);
PlanArgument LoadPlanArgument(const std::string& path, bool english);

}  // namespace fw::cli
