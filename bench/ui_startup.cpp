// Start-up time of the window program (process start to main window shown) and its CPU use
// while idle for 10 s, beside the same figures for a bare Qt Widgets window of the same size.
// Runs on the platform in QT_QPA_PLATFORM (offscreen when unset); run it under xvfb-run with
// QT_QPA_PLATFORM=xcb for a real X server.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/program.h"

// Handed to posix_spawn so each child inherits the variables main sets.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// With 7 runs the median is the fourth sorted time.
constexpr int kRuns = 7;
constexpr int kIdleSeconds = 10;

// Runs inside the child process. It shows either the program's windows, using the settings path
// from FW_BENCH_SETTINGS, or a bare widget of the main window's size. It prints "shown" from the
// event loop, which the parent waits for.
int RunChild(int argc, char** argv, bool program) {
    QApplication app(argc, argv);
    std::unique_ptr<fw::Program> windows;
    std::unique_ptr<QWidget> bare;
    QWidget* shown = nullptr;
    if (program) {
        fw::ApplyLook(app);
        windows = std::make_unique<fw::Program>(std::string(getenv("FW_BENCH_SETTINGS")));
        windows->show();
        shown = &windows->mainWindow();
    } else {
        bare = std::make_unique<QWidget>();
        bare->setFixedSize(744, 460);
        bare->setWindowTitle(QStringLiteral("bare"));
        bare->show();
        shown = bare.get();
    }
    // Reported once the event loop has delivered the show and the first paint.
    QTimer::singleShot(0, shown, [] {
        std::printf("shown\n");
        std::fflush(stdout);
    });
    return app.exec();
}

struct ChildRun {
    double startupMs = 0;
    // Stays -1 when this run did not measure idle use.
    double idleCpuPercent = -1;
};

// Reads utime and stime from /proc/<pid>/stat. The parse starts after the last ')' because the
// command name may hold spaces or parentheses. Eleven fields are skipped, then the two counts in
// clock ticks are divided by the tick rate: 250 ticks at 100 per second give 2.5 s.
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i)
        fields >> skip;  // state .. cmajflt
    long utime = 0, stime = 0;
    fields >> utime >> stime;
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Starts this executable again in child mode with stdout on a pipe, and times from just before the
// spawn until "shown" arrives or the pipe closes.
ChildRun Run(const char* self, const char* kind, bool measureIdle) {
    int out[2];
    if (pipe(out) != 0)
        std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // The child drops its copy of the read end; only the parent's copy is left.
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* args[] = {const_cast<char*>(self), const_cast<char*>("--child"), const_cast<char*>(kind),
                    nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, args, environ) != 0)
        std::exit(1);
    close(out[1]);
    std::string got;
    char c = 0;
    // Reads one byte at a time, so nothing after "shown" is consumed.
    while (got.find("shown") == std::string::npos && read(out[0], &c, 1) == 1)
        got += c;
    ChildRun run;
    run.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (measureIdle) {
        std::this_thread::sleep_for(std::chrono::seconds(1));  // let start-up work settle
        const double before = CpuSeconds(pid);
        std::this_thread::sleep_for(std::chrono::seconds(kIdleSeconds));
        // The CPU used over the wait, as a share of it: 0.02 s over 10 s gives 0.20 %.
        run.idleCpuPercent = 100.0 * (CpuSeconds(pid) - before) / kIdleSeconds;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    close(out[0]);
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Only the last of the kRuns runs measures idle CPU, so the extra wait happens once per kind.
void Report(const char* self, const char* kind) {
    std::vector<double> times;
    ChildRun last;
    for (int i = 0; i < kRuns; ++i) {
        last = Run(self, kind, i == kRuns - 1);
        times.push_back(last.startupMs);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "%-8s start-up to window shown: median %6.1f ms (min %6.1f, max %6.1f, %d runs); "
        "idle CPU over %d s: %.2f %% of a core\n",
        kind, times[times.size() / 2], times.front(), times.back(), kRuns, kIdleSeconds,
        last.idleCpuPercent);
}

}  // namespace

int main(int argc, char** argv) {
    // The spawned copy takes this path; the parent never gets a "--child" argument from Run.
    if (argc == 3 && std::string(argv[1]) == "--child")
        return RunChild(argc, argv, std::string(argv[2]) == "program");
    // The last argument 0 keeps a platform the caller already set.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char dir[] = "/tmp/fw-bench-XXXXXX";
    if (!mkdtemp(dir))
        return 1;
    // Points config and runtime folders at a new temporary folder, so the program starts from
    // empty settings.
    setenv("XDG_CONFIG_HOME", dir, 1);
    setenv("XDG_RUNTIME_DIR", dir, 1);
    setenv("FW_BENCH_SETTINGS", (std::string(dir) + "/settings").c_str(), 1);
    std::printf("platform: %s\n", getenv("QT_QPA_PLATFORM"));
    const char* self = "/proc/self/exe";
    char path[4096] = {};
    // readlink does not add a terminator. Reading at most size - 1 bytes into the zeroed buffer
    // keeps one. On failure argv[0] is used instead.
    const ssize_t n = readlink(self, path, sizeof path - 1);
    const char* exe = n > 0 ? path : argv[0];
    // The bare window is measured first, then the program.
    Report(exe, "bare");
    Report(exe, "program");
    return 0;
}
