// The safe write (read and keep the radio's image, write, read back and compare) as a user runs
// it, `freqwriter-cli write`, against the radio simulator paced at 9600 baud, beside its floor:
// the floors of its read, its write and its second read, each computed from the bytes on the
// line as for the plain read and write. A plain write (--no-backup --no-verify) runs beside it.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench_radiosim.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Traffic {
    std::size_t bytes = 0;
    std::size_t replies = 0;
    int transfers = 0;
};

// Counts the bytes of a --trace log: "   12.345 ms > 50 52 ..." and "... ms < 06".
Traffic CountTrace(const std::string& path) {
    Traffic t;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto ms = line.find(" ms ");
        if (ms == std::string::npos || line.size() < ms + 5)
            continue;
        const char direction = line[ms + 4];
        if (direction != '>' && direction != '<')
            continue;
        std::istringstream bytes(line.substr(ms + 5));
        std::string hex;
        while (bytes >> hex)
            ++t.bytes;
        if (direction == '<')
            ++t.replies;
        // Every transfer starts with the handshake.
        if (line.compare(ms + 4, 22, "> 50 52 4F 47 52 41 4D") == 0)
            ++t.transfers;
    }
    return t;
}

double Run(const std::string& command) {
    const auto start = Clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return status == 0 ? seconds : -1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string dir = bench::BuildFolder(argc, argv);
    char work[] = "/tmp/fw-bench-XXXXXX";
    if (mkdtemp(work) == nullptr)
        return 1;
    const std::string tmp = work;
    // Kept images go to a folder of the benchmark's own, never the user's.
    setenv("XDG_DATA_HOME", tmp.c_str(), 1);
    const bench::RadioSim sim(dir, {});
    if (!sim.Started())
        return 1;
    const std::string link = sim.Path();

    const std::string cli = dir + "/freqwriter-cli";
    const std::string plan = tmp + "/plan.qz";
    const std::string trace = tmp + "/trace.txt";
    int status = 0;
    if (Run(cli + " read --port " + link + " -o " + plan + " 2>/dev/null") < 0) {
        std::fprintf(stderr, "the first read failed\n");
        status = 1;
    }
    std::printf("%-22s %9s %9s %7s %7s %7s\n", "", "time s", "floor s", "ratio", "bytes",
                "replies");
    const std::pair<const char*, const char*> runs[] = {
        {"write (backup, check)", ""},
        {"write (plain)", " --no-backup --no-verify"},
    };
    for (const auto& [name, extra] : runs) {
        if (status != 0)
            break;
        const double seconds =
            Run(cli + " write --trace --port " + link + " " + plan + extra + " 2>" + trace);
        const Traffic t = CountTrace(trace);
        const double floor = bench::LineFloor(t.bytes, t.replies, t.transfers);
        std::printf("%-22s %9.3f %9.3f %7.3f %7zu %7zu%s\n", name, seconds, floor, seconds / floor,
                    t.bytes, t.replies, seconds < 0 ? "  FAILED" : "");
        if (seconds < 0) {
            status = 1;
            std::system(("grep -v '^ *[0-9.]* ms [<>]' " + trace + " | grep -v progress").c_str());
        }
    }
    std::system(("rm -rf " + tmp).c_str());
    return status;
}
