#pragma once
// What the link benchmarks share: where the built programs are, the radio simulator started
// and stopped, and the floor a transfer's traffic allows at 9600 baud.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// The build folder: the argument, $FW_BINARY_DIR, or the folder above the benchmark.
inline std::string BuildFolder(int argc, char** argv) {
    if (argc > 1)
        return argv[1];
    if (const char* env = std::getenv("FW_BINARY_DIR"); env != nullptr)
        return env;
    const std::string self = argv[0];
    const auto slash = self.rfind('/');
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/..";
}

// radiosim with `args`, paced at the line's speed; Path() is its end of the line.
class RadioSim {
  public:
    RadioSim(const std::string& folder, std::vector<std::string> args) {
        std::string sim = folder + "/radiosim";
        args.insert(args.begin(), sim);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        if (posix_spawn(&pid_, sim.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            std::fprintf(stderr, "cannot start %s\n", sim.c_str());
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        char line[256] = {};
        ssize_t n = 0;
        while (pid_ > 0 && path_.find('\n') == std::string::npos &&
               (n = read(out[0], line, sizeof line)) > 0) {
            path_.append(line, static_cast<std::size_t>(n));
        }
        close(out[0]);
        path_ = path_.substr(0, path_.find('\n'));
    }
    ~RadioSim() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    RadioSim(const RadioSim&) = delete;
    RadioSim& operator=(const RadioSim&) = delete;

    bool Started() const { return pid_ > 0 && !path_.empty(); }
    const std::string& Path() const { return path_; }

  private:
    pid_t pid_ = -1;
    std::string path_;
};

// The least time the traffic of `transfers` transfers can take: the line time of every byte
// both ways (11 bits at 9600 baud), the 300 ms before each handshake, and the 20 ms of silence
// that ends each reply.
inline double LineFloor(std::size_t bytes, std::size_t replies, int transfers) {
    return static_cast<double>(bytes) * (11.0 / 9600.0) + 0.300 * transfers +
           static_cast<double>(replies) * 0.020;
}

}  // namespace bench
