// freqwriter-cli fleet: programs one plan into the radios on many ports at once, each backed
// up, written and read back on its own thread; with --watch it waits for radios to be plugged
// in, one after another, on every port.
#include <atomic>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/fleet_station.h"
#include "cli/stop_request.h"
#include "cli/transfer_session.h"
#include "store/atomic_file.h"

namespace fw::cli {
namespace {

using namespace std::chrono_literals;

// Splits a comma list and drops empty pieces, so "P1,,P2," gives {P1, P2} and "," gives nothing,
// which Fleet rejects.
std::vector<std::string> SplitPorts(const std::string& list) {
    std::vector<std::string> ports;
    std::stringstream in(list);
    for (std::string p; std::getline(in, p, ',');) {
        if (!p.empty()) {
            ports.push_back(p);
        }
    }
    return ports;
}

// What the port threads share: the output, the log and the records, behind one lock.
class Station {
  public:
    // Keeps references only: the plan, options and variation must outlive the station, which Fleet
    // ensures by holding them as locals until every thread is joined.
    Station(const FleetPlan& plan, const FleetOptions& options,
            const std::optional<Variation>& variation, std::ostream& out, std::ostream& err)
        : plan_(plan), options_(options), variation_(variation), out_(out), err_(err) {}

    bool Stopping() const { return StopRequested(); }

    // Sleeps up to `duration`, less when a stop is asked for.
    void Pause(std::chrono::milliseconds duration) {
        std::unique_lock lock(mutex_);
        // The predicate is checked before waiting, so a stop already asked for returns at once;
        // WakeAll cuts a running wait short so the stop is seen without sitting out the full
        // duration.
        wake_.wait_for(lock, duration, [&] { return Stopping(); });
    }
    void WakeAll() { wake_.notify_all(); }

    // Holds the lock across the record, the output line and the log append, so lines from several
    // ports never interleave and the log follows the printed order. A log that cannot be appended
    // to is reported on err and the run goes on.
    void Report(const RadioRecord& record) {
        std::lock_guard lock(mutex_);
        records_.push_back(record);
        out_ << RecordLine(record, options_.english) << "\n" << std::flush;
        if (!options_.logPath.empty()) {
            const std::string error = AppendLogLine(options_.logPath, RecordJson(record));
            if (!error.empty()) {
                err_ << "freqwriter-cli: "
                     << (options_.english ? "cannot append to the log \"" : "无法写入日志 \"")
                     << options_.logPath << "\": " << error << "\n";
            }
        }
    }
    void Say(const std::string& chinese, const std::string& english) {
        std::lock_guard lock(mutex_);
        err_ << (options_.english ? english : chinese) << "\n" << std::flush;
    }

    // The next row of the variation list, in programming order.
    std::size_t TakeRow() {
        std::lock_guard lock(mutex_);
        // Post-increment under the lock hands each caller a distinct row: first 0, then 1, and so
        // on.
        return nextRow_++;
    }

    // Programs the radio on `port` with row `row` of the variation list, if there is a list.
    void Program(const std::string& port, const std::optional<MemoryImage>& backup,
                 std::size_t row) {
        if (!variation_) {
            Report(ProgramRadio(port, plan_, options_, backup));
        } else if (row >= variation_->rows.size()) {
            Report(UnprogrammedRadio(port, RadioResult::NoVariation, options_));
        } else {
            const FleetPlan varied{VariedPlan(plan_.plan, plan_.language, *variation_, row),
                                   plan_.language};
            RadioRecord record = ProgramRadio(port, varied, options_, backup);
            // Output and log count rows from 1, so row 0 is recorded as 1.
            record.variationRow = static_cast<int>(row) + 1;
            Report(record);
        }
    }

    // One radio on each given port, all at once; variation rows in the order of the ports.
    void ProgramEach(const std::vector<std::string>& ports) {
        std::vector<std::thread> threads;
        for (const auto& port : ports) {
            // TakeRow runs here, on the calling thread, in port order, so ports P1, P2, P3 get
            // rows 0, 1, 2 whichever thread finishes first.
            threads.emplace_back([this, port, row = TakeRow()] { Program(port, std::nullopt, row); });
        }
        for (auto& t : threads) {
            t.join();
        }
    }

    // Waits on `port` for radios until a stop: a radio that answers is programmed, then the
    // port waits for it to be taken off before the next one may answer.
    void Watch(const std::string& port) {
        // Set after a radio was handled so the same radio, still plugged in, is not programmed
        // twice.
        bool waitForRemoval = false;
        while (!Stopping()) {
            MemoryImage image{};
            const ProbeResult probe = ProbeRadio(port, options_, image);
            if (Stopping()) {
                break;
            }
            // A rejected password still means a radio is on the cable; only a Silent or NoPort
            // probe counts as taken off.
            const bool present =
                probe == ProbeResult::Answered || probe == ProbeResult::PasswordRejected;
            if (waitForRemoval) {
                if (!present) {
                    waitForRemoval = false;
                    Say(port + ": 对讲机已取下，等待下一台",
                        port + ": radio taken off, waiting for the next one");
                    // Skips the pause so the next radio is looked for at once.
                    continue;
                }
            } else if (probe == ProbeResult::Answered) {
                // The probe's read is passed on as the backup, so ProgramRadio skips its own
                // backup read.
                Program(port, image, TakeRow());
                waitForRemoval = true;
            } else if (probe == ProbeResult::PasswordRejected) {
                Report(UnprogrammedRadio(port, RadioResult::WrongPassword, options_));
                waitForRemoval = true;
            }
            // A missing port is polled every 300 ms; any other probe waits a second, both cut
            // short by a stop.
            Pause(probe == ProbeResult::NoPort ? 300ms : 1000ms);
        }
    }

    void WatchAll(std::vector<std::string> ports, bool autoPorts) {
        std::vector<std::thread> threads;
        std::set<std::string> watched;
        do {
            if (autoPorts) {
                // With auto the port list is taken afresh each second, so cables plugged in later
                // get a thread too.
                ports = UsbSerialPorts(options_.sysRoot);
            }
            for (const auto& port : ports) {
                // The set gives each port one thread for the whole run; a port that vanishes and
                // comes back keeps its first thread, whose Watch loop goes on polling it.
                if (watched.insert(port).second) {
                    threads.emplace_back([this, port] { Watch(port); });
                }
            }
            Pause(1000ms);
        } while (!Stopping());
        for (auto& t : threads) {
            t.join();
        }
    }

    // Read without the lock; Fleet calls it only after every port thread has been joined.
    const std::vector<RadioRecord>& Records() const { return records_; }

  private:
    const FleetPlan& plan_;
    const FleetOptions& options_;
    const std::optional<Variation>& variation_;
    std::size_t nextRow_ = 0;
    std::ostream& out_;
    std::ostream& err_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<RadioRecord> records_;
};

int Fleet(CommandContext& ctx) {
    const Arguments args =
        ParseArguments(ctx.args,
                       {"--ports", "--password", "--new-password", "--log", "--root", "--vary"},
                       {"--watch", "--english"}, {"--ports"}, 1);
    auto fail = [&](const std::string& message, int status) {
        ctx.err << "freqwriter-cli: " << message << "\n";
        return status;
    };
    if (!args.error.empty()) {
        return fail(args.error, kExitUsage);
    }
    FleetOptions options;
    options.english = args.Has("--english");
    options.watch = args.Has("--watch");
    options.logPath = args.Value("--log").value_or("");
    options.sysRoot = args.Value("--root").value_or("/");
    const std::string portList = args.Value("--ports").value_or("");
    // Only the exact word auto selects cable discovery; any other text is taken as a port list.
    options.autoPorts = portList == "auto";
    if (!options.autoPorts) {
        options.ports = SplitPorts(portList);
        if (options.ports.empty()) {
            return fail("--ports needs at least one port", kExitUsage);
        }
    } else if (!options.watch) {
        return fail("--ports auto waits for cables and needs --watch", kExitUsage);
    }
    // The same checks as the write command's, once for every radio.
    std::vector<std::string> passwordArgs = {"--port", "x"};
    if (auto pw = args.Value("--password")) {
        passwordArgs.insert(passwordArgs.end(), {"--password", *pw});
    }
    if (auto pw = args.Value("--new-password")) {
        passwordArgs.insert(passwordArgs.end(), {"--new-password", *pw});
    }
    passwordArgs.push_back(args.positional[0]);
    // Builds a write command line from this command's password options and plan so
    // ParseLinkOptions applies the write checks; of its result only the password fields are kept.
    auto link = ParseLinkOptions(LinkCommand::Write, passwordArgs, ctx.err);
    if (!link) {
        return kExitUsage;
    }
    options.password = link->password;
    options.newPassword = link->newPassword;
    options.changePassword = link->changePassword;

    // With --ports auto the list is still empty here, so this check covers only ports given by
    // name.
    const std::string same = SameDevicePair(options.ports);
    if (!same.empty()) {
        return fail((options.english ? "two ports name the same device: "
                                     : "两个端口是同一个设备：") +
                        same,
                    kExitUsage);
    }
    PlanArgument loaded = LoadPlanArgument(args);
    if (!loaded.error.empty()) {
        return fail(loaded.error, kExitUsage);
    }
    // A plan that cannot be encoded is refused before any radio is touched.
    WriteImage probe{};
    // The encoded bytes are discarded; only the ok flag matters, with a default base as no radio
    // has been read yet.
    const EncodeResult encoded = EncodeImage(loaded.plan, loaded.language, MemoryImage{}, probe);
    if (!encoded.ok) {
        return fail(encoded.message, kExitUsage);
    }
    if (!options.logPath.empty()) {
        // Checked up front so a log that cannot be written stops the run before any radio is
        // touched, rather than failing on each Report.
        const std::string error = CheckLogWritable(options.logPath);
        if (!error.empty()) {
            return fail((options.english ? "cannot append to the log \"" : "无法写入日志 \"") +
                            options.logPath + "\": " + error,
                        kExitUsage);
        }
    }
    std::optional<Variation> variation;
    if (auto path = args.Value("--vary")) {
        const FileContents file = ReadWholeFile(*path);
        if (!file.ok) {
            return fail("cannot read \"" + *path + "\": " + file.reason, kExitUsage);
        }
        std::string error;
        variation = ParseVariation(file.bytes, error);
        if (!variation) {
            return fail("\"" + *path + "\": " + error, kExitUsage);
        }
    }
    const FleetPlan plan{loaded.plan, loaded.language};
    ListenForStopRequest();
    // ProgramRadio asks this between its backup and its write, so a stop leaves later radios
    // Abandoned rather than half-written.
    options.stopping = [] { return StopRequested(); };
    Station station(plan, options, variation, ctx.out, ctx.err);
    // Turns a Ctrl+C into a word to the user and wakes the ports that are waiting.
    std::atomic<bool> finished{false};
    // Polls every 100 ms instead of blocking, so it ends within one poll of either the work
    // finishing or a stop.
    std::thread waker([&] {
        while (!finished && !station.Stopping()) {
            std::this_thread::sleep_for(100ms);
        }
        if (station.Stopping()) {
            station.Say("正在停止：进行中的写入会完成并校验，不会只写一半；再按 Ctrl+C 立即退出",
                        "Stopping: writes under way are finished and checked, never left "
                        "half-done; press Ctrl+C again to quit at once");
            station.WakeAll();
        }
    });
    if (options.watch) {
        station.Say("等待对讲机……（Ctrl+C 结束）", "Waiting for radios... (Ctrl+C to stop)");
        station.WatchAll(options.ports, options.autoPorts);
    } else {
        station.ProgramEach(options.ports);
    }
    // Set only after every port thread has returned, so a stop that came during the work is still
    // announced; the waker is joined before StopListening.
    finished = true;
    waker.join();
    StopListening();
    ctx.out << SummaryLine(station.Records(), options.english) << "\n";
    // The exit status is that of the first failed record in report order, or kExitOk when all
    // succeeded.
    return FleetExitStatus(station.Records());
}

const CommandRegistration kFleet(
    {"fleet",
     "fleet PLAN.qz --ports P1,P2,...|auto [--password PW] [--new-password PW] [--watch] "
     "[--log LOG.jsonl] [--vary VALUES.csv] [--english]",
     "program many radios at once, each backed up, written and read back to check", Fleet});

}  // namespace
}  // namespace fw::cli
