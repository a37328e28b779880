// The programming station against 1, 4 and 8 radio simulators paced at 9600 baud: the wall time
// of the whole fleet beside one radio's, and the station's CPU time per radio; then the CPU the
// watch mode uses while it waits on 8 ports.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// posix_spawn passes this environment to the children, so the XDG_DATA_HOME set in main reaches
// the station.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Starts args[0] by its path, with no PATH search. It sends stdout and stderr to the given
// descriptors when they are not negative. If the start fails, the whole benchmark exits with
// status 1.
pid_t Spawn(std::vector<std::string> args, int outFd, int errFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    }
    if (errFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    }
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

struct Sim {
    pid_t pid;
    std::string path;
    // The read end of the pipe carrying the simulator's standard output.
    int output;  // kept open: a simulator whose output pipe is closed dies on its next line
};

// Starts radiosim with password 1234 plus `extra`, and reads its output until the first newline;
// that line is the port path. If the simulator ends before printing a newline, the path is
// whatever came out, possibly empty.
Sim StartSim(const std::string& dir, std::vector<std::string> extra) {
    int out[2];
    if (pipe(out) != 0) {
        std::exit(1);
    }
    std::vector<std::string> args{dir + "/radiosim", "--password", "1234"};
    args.insert(args.end(), extra.begin(), extra.end());
    const pid_t pid = Spawn(args, out[1]);
    close(out[1]);
    std::string path;
    char buffer[256];
    ssize_t n = 0;
    while (path.find('\n') == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0) {
        path.append(buffer, static_cast<std::size_t>(n));
    }
    return {pid, path.substr(0, path.find('\n')), out[0]};
}

// Sends each simulator SIGTERM, reaps it, then closes its pipe, and leaves the list empty.
void StopSims(std::vector<Sim>& sims) {
    for (auto& s : sims) {
        kill(s.pid, SIGTERM);
        waitpid(s.pid, nullptr, 0);
        close(s.output);
    }
    sims.clear();
}

struct Measured {
    double wall = 0;
    double cpu = 0;  // user + system seconds of the station process
    int status = -1;
    std::string output;  // what the station printed
};

// Seconds and microseconds are summed separately, so a carry is handled: 1 s 600000 us user plus 0
// s 500000 us system gives 1 + 1.1 = 2.1 s.
double CpuSeconds(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The station's stdout and stderr share one temporary file. With `interruptAfter` set, the station
// gets SIGINT after that many seconds, which ends a watch run, and the wall time includes that
// wait. wait4 yields the child's own CPU use. The status is -1 when the child did not exit
// normally.
Measured RunStation(std::vector<std::string> args, double interruptAfter = 0) {
    char name[] = "/tmp/fw-bench-station-XXXXXX";
    const int outFd = mkstemp(name);
    const auto start = Clock::now();
    const pid_t pid = Spawn(args, outFd, outFd);
    if (interruptAfter > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(interruptAfter));
        kill(pid, SIGINT);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Measured m;
    m.wall = std::chrono::duration<double>(Clock::now() - start).count();
    m.cpu = CpuSeconds(usage);
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The descriptor is shared with the child, so its offset sits at the end of what the station
    // wrote; rewinding is needed before reading it back.
    lseek(outFd, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t n; (n = read(outFd, buffer, sizeof buffer)) > 0;) {
        m.output.append(buffer, static_cast<std::size_t>(n));
    }
    close(outFd);
    unlink(name);
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir;
    if (argc > 1) {
        dir = argv[1];
    } else if (const char* env = std::getenv("FW_BINARY_DIR"); env != nullptr) {
        dir = env;
    } else {
        dir = fs::path(argv[0]).parent_path().string() + "/..";
    }
    // The folder name carries the process id, so two benchmarks running at once do not share a
    // folder.
    const fs::path work = fs::temp_directory_path() / ("fw-bench-fleet-" + std::to_string(getpid()));
    fs::create_directories(work);
    setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
    const std::string cli = dir + "/freqwriter-cli";
    const std::string plan = (work / "plan.qz").string();
    // The plan the radio simulator holds by default, as a read would save it.
    {
        // This setup read runs unpaced to be quick. Its result is not checked, and every fleet run
        // below loads the plan file it saves.
        Sim sim = StartSim(dir, {"--no-pace"});
        std::vector<Sim> one{sim};
        RunStation({cli, "read", "--port", sim.path, "--password", "1234", "-o", plan});
        StopSims(one);
    }

    std::printf("%-8s %9s %9s %12s %s\n", "radios", "wall s", "ratio", "CPU ms/radio", "");
    double single = 0;
    int failures = 0;
    // The n == 1 round runs first and sets `single`, so each later ratio is relative to one
    // radio's wall time.
    for (int n : {1, 4, 8}) {
        std::vector<Sim> sims;
        std::string ports;
        for (int i = 0; i < n; ++i) {
            sims.push_back(StartSim(dir, {}));
            // Ports joined by commas, e.g. "a,b,c" for three radios.
            ports += (i ? "," : "") + sims.back().path;
        }
        const Measured m =
            RunStation({cli, "fleet", plan, "--ports", ports, "--password", "1234"});
        StopSims(sims);
        if (n == 1) {
            single = m.wall;
        }
        // CPU per radio divides the total: 0.8 s of station CPU with 8 radios prints 100.0 ms.
        std::printf("%-8d %9.3f %9.3f %12.1f %s\n", n, m.wall, m.wall / single,
                    m.cpu * 1000.0 / n, m.status == 0 ? "" : "FAILED");
        if (m.status != 0) {
            ++failures;
            std::printf("%s", m.output.c_str());
        }
    }

    // Waiting: 8 ports with no cable, then 8 cables whose radios are switched off.
    constexpr double kIdle = 10.0;
    std::string absent;
    for (int i = 0; i < 8; ++i) {
        // These paths inside the work folder are never created, so no device is there.
        absent += (i ? "," : "") + (work / ("absent" + std::to_string(i))).string();
    }
    const Measured none =
        RunStation({cli, "fleet", plan, "--ports", absent, "--watch", "--password", "1234"},
                   kIdle);
    std::vector<Sim> silent;
    std::string silentPorts;
    for (int i = 0; i < 8; ++i) {
        silent.push_back(StartSim(dir, {"--silent"}));
        silentPorts += (i ? "," : "") + silent.back().path;
    }
    const Measured off =
        RunStation({cli, "fleet", plan, "--ports", silentPorts, "--watch", "--password", "1234"},
                   kIdle);
    StopSims(silent);
    // Percent of a core is CPU over wall time: 0.05 s of CPU in a 10.0 s run prints 0.50 %.
    std::printf("watch, 8 ports without a cable:   %.2f %% of a core\n",
                100.0 * none.cpu / none.wall);
    std::printf("watch, 8 cables without a radio:  %.2f %% of a core\n",
                100.0 * off.cpu / off.wall);
    fs::remove_all(work);
    // Only failed fleet rounds set the exit status; the watch runs do not.
    return failures == 0 ? 0 : 1;
}
