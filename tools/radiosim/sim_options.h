#pragma once
// Command line of the radio simulator.

#include <optional>
#include <string>
#include <vector>

namespace radiosim {

struct SimOptions {
    std::string imagePath;  // empty: the built-in memory
    std::string savePath;   // empty: nothing saved
    std::string linkPath;   // empty: no symlink
    std::string password;
    bool pace = true;
    bool silent = false;
    bool help = false;
    std::vector<std::size_t> split;  // block replies in pieces of these sizes
    int delayMs = 0;
    int delayReply = 0;  // 0: every reply is late; K: only the K-th
    int dropReply = 0;   // K: the K-th reply is not sent
    int hangupAfter = -1;
    int corruptAddress = -1;  // a write stores a wrong byte here
    std::string garbage;  // bytes sent before every reply
};

// nullopt with `error` set on bad arguments.
std::optional<SimOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace radiosim
