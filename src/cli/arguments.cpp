/*
 * Splits a command's arguments into positional arguments, options with values and switches, then
 * refuses any output that is the same regular file as an input or another output. Helpers read a
 * memory image of exactly kMemorySize bytes and load a plan file over the starting plan of the
 * chosen language, each turning failure into one message string. ParseArguments must run first:
 * LoadPlanArgument(const Arguments&) reads positional[0] with at().
 */
#include "cli/arguments.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli/command.h"
#include "cli/transfer_session.h"
#include "store/atomic_file.h"
#include "store/plan_file.h"
#include "store/utf8_path.h"

namespace fw::cli {
namespace {

// What each option takes, for the message when it is missing.
const std::map<std::string, std::string> kValueNames{
    {"-o", "a file name"},        {"--base", "a file name"},   {"--image-out", "a file name"},
    {"--port", "a port name"},    {"--password", "a password"}, {"--new-password", "a password"},
};

// Options naming an output, where "-" is the standard output.
const std::set<std::string> kOutputOptions{"-o", "--image-out"};

// Any option not listed in kValueNames is described as "a value"; OutputOntoInput uses the text "a
// file name" to find the options that name files.
std::string ValueName(const std::string& option) {
    auto it = kValueNames.find(option);
    return it == kValueNames.end() ? "a value" : it->second;
}

// The same regular file by device and inode, whatever names (links, "./", hard links) lead to
// it. Devices and pipes are never the same file in this sense: /dev/stdin and /dev/stdout may
// well be one terminal.
bool SameRegularFile(const std::string& a, const std::string& b) {
    // Both calls share one error_code; when a is not a regular file, or checking it fails, &&
    // stops there and equivalent is never called.
    std::error_code error;
    return std::filesystem::is_regular_file(Utf8Path(a), error) &&
           std::filesystem::equivalent(Utf8Path(a), Utf8Path(b), error) && !error;
}

// An output that would overwrite an input or another output, refused before anything starts.
std::string OutputOntoInput(const Arguments& a) {
    std::vector<std::pair<std::string, std::string>> files;  // option (or "") and path
    for (const auto& p : a.positional)
        files.emplace_back("", p);
    for (const auto& [option, value] : a.values) {
        if (ValueName(option) == "a file name")
            files.emplace_back(option, value);
    }
    // Only files[i] must be an output, so an output matching an input or another output is
    // refused, while two inputs naming one file pass. Example: positional "x.qz" with "-o x.qz"
    // gives "\"x.qz\" (-o) is the same file as \"x.qz\"; nothing was read or written".
    for (size_t i = 0; i < files.size(); ++i) {
        for (size_t j = 0; j < files.size(); ++j) {
            const bool output = kOutputOptions.count(files[i].first) != 0;
            if (i != j && output && SameRegularFile(files[i].second, files[j].second)) {
                return "\"" + files[i].second + "\" (" + files[i].first +
                       ") is the same file as \"" + files[j].second +
                       "\"; nothing was read or written";
            }
        }
    }
    return {};
}

}  // namespace

std::optional<std::string> Arguments::Value(const std::string& option) const {
    auto it = values.find(option);
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

Arguments ParseArguments(const std::vector<std::string>& args,
                         const std::set<std::string>& valueOptions,
                         const std::set<std::string>& switchOptions,
                         const std::set<std::string>& required, size_t positionalCount) {
    Arguments a;
    // The loop stops at the first error, so only the first mistake is reported and later arguments
    // are never examined.
    for (size_t i = 0; i < args.size() && a.error.empty(); ++i) {
        const std::string& arg = args[i];
        if (valueOptions.count(arg)) {
            if (i + 1 == args.size()) {
                a.error = "option " + arg + " needs " + ValueName(arg);
            } else if (a.values.count(arg)) {
                a.error = "option " + arg + " is given twice";
            } else {
                const std::string& value = args[++i];
                // Only output options turn "-" into /dev/stdout; after "--base" a "-" stays a
                // literal name.
                a.values[arg] = value == "-" && kOutputOptions.count(arg) ? "/dev/stdout" : value;
            }
        } else if (switchOptions.count(arg)) {
            a.switches.insert(arg);
        } else if (arg.size() > 1 && arg[0] == '-') {
            a.error = "unknown option '" + arg + "'";
        } else {
            a.positional.push_back(arg);
        }
    }
    if (!a.error.empty())
        return a;
    // The required options are checked in the set's sorted order, so when several are missing the
    // first in that order is named.
    for (const auto& option : required) {
        if (!a.values.count(option)) {
            a.error = "option " + option + " is required";
            return a;
        }
    }
    if (a.positional.size() != positionalCount) {
        // With too many positional arguments, the first extra one (index positionalCount) is named
        // in the message.
        a.error = a.positional.size() < positionalCount
                      ? "a file name is missing"
                      : "unexpected argument '" + a.positional[positionalCount] + "'";
        return a;
    }
    // The file overlap check runs last, only when everything else passed; its empty string means
    // no error.
    a.error = OutputOntoInput(a);
    return a;
}

int ArgumentError(std::ostream& err, const std::string& command, const std::string& message) {
    err << "freqwriter-cli " << command << ": " << message;
    for (const Command& c : Commands()) {
        if (c.name == command)
            err << " (usage: " << c.usage << ")";
    }
    err << "\n";
    return kExitUsage;
}

std::optional<MemoryImage> ReadMemoryImage(const std::string& path, std::string& error) {
    FileContents file = ReadWholeFile(path);
    if (!file.ok) {
        error = "cannot read image \"" + path + "\": " + file.reason;
        return std::nullopt;
    }
    // The size must match exactly; a shorter or longer file is refused rather than padded or cut.
    if (file.bytes.size() != kMemorySize) {
        error = "image \"" + path + "\" is " + std::to_string(file.bytes.size()) +
                " bytes; a memory image is " + std::to_string(kMemorySize) + " bytes";
        return std::nullopt;
    }
    MemoryImage image{};
    std::copy(file.bytes.begin(), file.bytes.end(), image.begin());
    return image;
}

PlanArgument LoadPlanArgument(const Arguments& args) {
    return LoadPlanArgument(args.positional.at(0), args.Has("--english"));
}

PlanArgument LoadPlanArgument(const std::string& planPath, bool english) {
    PlanArgument loaded;
    // Loading over the starting plan keeps that language's starting values in whatever the file
    // does not set; the language stays Chinese unless english is set.
    loaded.plan = StartingPlan(english);
    if (english)
        loaded.language = Language::English;
    const PlanFileResult result = LoadPlanFile(planPath, loaded.language, loaded.plan);
    // A WrongType result gets its own message naming kPlanFileMagic; every other failure passes
    // the loader's message through unchanged.
    if (result.status == PlanFileResult::Status::WrongType) {
        loaded.error = "\"" + planPath + "\" is not a channel plan file (its first line is not " +
                       kPlanFileMagic + ")";
    } else if (!result.ok()) {
        loaded.error = result.message;
    }
    return loaded;
}

}  // namespace fw::cli
