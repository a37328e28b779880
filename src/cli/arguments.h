#pragma once
// Argument parsing shared by the file commands: positional arguments, options that take a value
// ("-o FILE") and plain switches ("--english"), with one clear message for anything else.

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

}  // namespace fw::cli
