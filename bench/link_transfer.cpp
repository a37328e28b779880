// A full read and a full write against the radio simulator paced at 9600 baud, with the time
// each took against the floor that the line and the protocol allow.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_radiosim.h"
#include "link/clone_transfer.h"
#include "link/event_loop.h"
#include "link/serial_port.h"
#include "link/tracing_port.h"

namespace {

using Clock = std::chrono::steady_clock;

// Host that records only what the benchmark needs.
class QuietHost : public fw::TransferHost {
  public:
    fw::Language CurrentLanguage() const override { return fw::Language::Chinese; }
    std::string PortName() const override { return port; }
    fw::TransferPasswords Passwords(fw::TransferDirection) const override { return {}; }
    // Every question is answered with Cancel.
    fw::NoticeButton Ask(const fw::Notice&) override { return fw::NoticeButton::Cancel; }
    void ShowProgress(fw::TransferDirection, int, int) override {}
    void ShowRunning(fw::TransferDirection) override {}
    void EnableMainWindow(bool) override {}
    void ApplyEnablingRules() override {}
    void ReturnToDialog(fw::TransferDirection) override {}
    void BringTransferDialogToFront(fw::TransferDirection) override {}
    void ShowMessage(const fw::Notice&) override {}
    void PlanDecoded() override {}
    // `ok` is true only when the outcome is Succeeded; a run that times out leaves both flags
    // false.
    void TransferEnded(fw::TransferOutcome o) override {
        ended = true;
        ok = o == fw::TransferOutcome::Succeeded;
    }
    std::string port;
    bool ended = false, ok = false;
};

// bytesOut counts what the port wrapper sends. bytesIn and replies count what the receive callback
// gets, one reply per chunk as the port delivers it.
struct Run {
    double seconds = 0;
    std::size_t bytesOut = 0, bytesIn = 0, replies = 0;
    bool ok = false;
};

Run Transfer(const std::string& port, bool read) {
    fw::EventLoop loop;
    fw::TComm comm(loop);
    Run run;
    // Every write from the transfer passes through this wrapper, which adds the byte count before
    // handing the data to `comm`.
    fw::TracingPort traced(comm, [&](const std::uint8_t*, std::size_t n) { run.bytesOut += n; });
    QuietHost host;
    host.port = port;
    fw::ChannelPlan plan = fw::StartupPlan();
    fw::CloneTransfer transfer(traced, loop, host, plan);
    // Set before the port opens, so no received chunk goes uncounted. Each chunk is counted, then
    // passed to the transfer.
    comm.OnReceiveData = [&](const std::uint8_t* d, std::size_t n) {
        run.bytesIn += n;
        ++run.replies;
        transfer.HandleChunk(d, n);
    };
    comm.SetCommName(port);
    const auto start = Clock::now();
    comm.OpenPort();
    read ? transfer.StartRead() : transfer.StartWrite();
    // Runs the loop until the host sees the end or 60 s pass since the start.
    loop.RunUntil([&] { return host.ended; }, start + std::chrono::seconds(60));
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    run.ok = host.ok;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    // No extra arguments, so the simulator runs paced.
    const bench::RadioSim sim(bench::BuildFolder(argc, argv), {});
    if (!sim.Started())
        return 1;
    const std::string path = sim.Path();

    std::printf("%-6s %9s %9s %7s %7s %s\n", "", "time s", "floor s", "ratio", "bytes", "replies");
    int status = 0;
    for (bool read : {true, false}) {
        const Run r = Transfer(path, read);
        // One transfer means one handshake in the floor: 1000 bytes and 40 replies give 1.146 +
        // 0.300 + 0.800 = 2.246 s.
        const double floor = bench::LineFloor(r.bytesOut + r.bytesIn, r.replies, 1);
        std::printf("%-6s %9.3f %9.3f %7.3f %7zu %7zu%s\n", read ? "read" : "write", r.seconds,
                    floor, r.seconds / floor, r.bytesOut + r.bytesIn, r.replies,
                    r.ok ? "" : "  FAILED");
        // Both directions always run, and either failure makes the exit status 1.
        status |= r.ok ? 0 : 1;
    }
    return status;
}
