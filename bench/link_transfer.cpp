// A full read and a full write against the radio simulator paced at 9600 baud, with the time
// each took against the floor that the line and the protocol allow.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "link/clone_transfer.h"
#include "link/event_loop.h"
#include "link/serial_port.h"
#include "link/tracing_port.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Host that records only what the benchmark needs.
class QuietHost : public fw::TransferHost {
  public:
    fw::Language CurrentLanguage() const override { return fw::Language::Chinese; }
    std::string PortName() const override { return port; }
    fw::TransferPasswords Passwords(fw::TransferDirection) const override { return {}; }
    fw::NoticeButton Ask(const fw::Notice&) override { return fw::NoticeButton::Cancel; }
    void ShowProgress(fw::TransferDirection, int, int) override {}
    void ShowRunning(fw::TransferDirection) override {}
    void EnableMainWindow(bool) override {}
    void ApplyEnablingRules() override {}
    void ReturnToDialog(fw::TransferDirection) override {}
    void BringTransferDialogToFront(fw::TransferDirection) override {}
    void ShowMessage(const fw::Notice&) override {}
    void PlanDecoded() override {}
    void TransferEnded(fw::TransferOutcome o) override {
        ended = true;
        ok = o == fw::TransferOutcome::Succeeded;
    }
    std::string port;
    bool ended = false, ok = false;
};

struct Run {
    double seconds = 0;
    std::size_t bytesOut = 0, bytesIn = 0, replies = 0;
    bool ok = false;
};

Run Transfer(const std::string& port, bool read) {
    fw::EventLoop loop;
    fw::TComm comm(loop);
    Run run;
    fw::TracingPort traced(comm, [&](const std::uint8_t*, std::size_t n) { run.bytesOut += n; });
    QuietHost host;
    host.port = port;
    fw::ChannelPlan plan = fw::StartupPlan();
    fw::CloneTransfer transfer(traced, loop, host, plan);
    comm.OnReceiveData = [&](const std::uint8_t* d, std::size_t n) {
        run.bytesIn += n;
        ++run.replies;
        transfer.HandleChunk(d, n);
    };
    comm.SetCommName(port);
    const auto start = Clock::now();
    comm.OpenPort();
    read ? transfer.StartRead() : transfer.StartWrite();
    loop.RunUntil([&] { return host.ended; }, start + std::chrono::seconds(60));
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.ok = host.ok;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    // radiosim lives in the build folder: the argument, $FW_BINARY_DIR, or the folder above us.
    std::string dir;
    if (argc > 1) {
        dir = argv[1];
    } else if (const char* env = std::getenv("FW_BINARY_DIR"); env != nullptr) {
        dir = env;
    } else {
        const std::string self = argv[0];
        const auto slash = self.rfind('/');
        dir = (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/..";
    }
    std::string sim = dir + "/radiosim";
    int out[2];
    if (pipe(out) != 0) {
        return 1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    char* simArgv[] = {sim.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, sim.c_str(), &actions, nullptr, simArgv, environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", sim.c_str());
        return 1;
    }
    close(out[1]);
    char line[256] = {};
    ssize_t n = 0;
    std::string path;
    while (path.find('\n') == std::string::npos && (n = read(out[0], line, sizeof line)) > 0) {
        path.append(line, static_cast<std::size_t>(n));
    }
    path = path.substr(0, path.find('\n'));

    const double byteSeconds = 11.0 / 9600.0;
    std::printf("%-6s %9s %9s %7s %7s %s\n", "", "time s", "floor s", "ratio", "bytes", "replies");
    int status = 0;
    for (bool read : {true, false}) {
        const Run r = Transfer(path, read);
        // The line time of every byte both ways, the 300 ms before the handshake, and the
        // 20 ms of silence that ends each reply.
        const double floor = static_cast<double>(r.bytesOut + r.bytesIn) * byteSeconds + 0.300 +
                             static_cast<double>(r.replies) * 0.020;
        std::printf("%-6s %9.3f %9.3f %7.3f %7zu %7zu%s\n", read ? "read" : "write", r.seconds,
                    floor, r.seconds / floor, r.bytesOut + r.bytesIn, r.replies,
                    r.ok ? "" : "  FAILED");
        status |= r.ok ? 0 : 1;
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return status;
}
