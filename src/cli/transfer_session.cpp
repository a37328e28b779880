/*
 * Connects the command line to one radio transfer. ParseLinkOptions turns arguments into
 * LinkOptions; RunLinkTransfer builds an event loop, a tracing port, a CliHost and a
 * CloneTransfer, starts the read or write, and runs the loop until the host records an outcome.
 * CliHost stands in for the dialogs: it prints notices and progress, cancels every prompt, and
 * notes whether the line closed and whether the main window was disabled, which picks the exit
 * status. Memory is copied into the transfer before the start and back once an outcome arrives.
 */
#include "cli/transfer_session.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "link/clone_transfer.h"
#include "link/event_loop.h"
#include "link/serial_port.h"
#include "link/tracing_port.h"
#include "model/entry_rules.h"
#include "model/language_conversion.h"

namespace fw::cli {
namespace {

using Clock = std::chrono::steady_clock;

// A transfer always ends by itself (supervision); this only guards against the unforeseen.
constexpr auto kTransferLimit = std::chrono::minutes(10);

}  // namespace

// A password takes what the dialogs' password fields take, lower-case letters as upper-case.
std::optional<std::string> NormalisePassword(const std::string& text) {
    // More than six characters is refused before any key is checked; an empty text returns an
    // empty password, so an absent option passes.
    if (text.size() > 6) {
        return std::nullopt;
    }
    std::string out;
    for (char c : text) {
        // Any character the filter refuses makes the whole password invalid rather than being
        // dropped.
        const std::optional<char> key = PasswordKeyFilter(c);
        // Backspace and Enter are keys of the field, not characters of a password.
        if (!key || *key == '\x08' || *key == '\x0D') {
            return std::nullopt;
        }
        out.push_back(*key);
    }
    return out;
}

namespace {

// Holds references to the options and the error stream, so both must outlive it; RunLinkTransfer
// keeps all of them on one stack frame, captured by reference in its lambdas.
class CliHost : public TransferHost {
  public:
    CliHost(const LinkOptions& options, LinkCommand command, std::ostream& err)
        : options_(options), command_(command), err_(err) {}

    Language CurrentLanguage() const override {
        return options_.english ? Language::English : Language::Chinese;
    }
    std::string PortName() const override { return options_.port; }
    TransferPasswords Passwords(TransferDirection) const override {
        return {options_.password, options_.newPassword, options_.changePassword};
    }
    // Nobody is there to answer: every prompt is cancelled. A prompt after the port reported
    // a closed line or an error says so.
    NoticeButton Ask(const Notice& prompt) override {
        // Copied so the closed-line remark goes into this printed message only, not into the
        // caller's notice.
        Notice shown = prompt;
        if (lineClosed_)
            shown.text += " (the line was closed)";
        Print(shown);
        return NoticeButton::Cancel;
    }

    void ShowProgress(TransferDirection dialog, int position, int maximum) override {
        // True only when dialog and command match: a write command showing write progress gives
        // false == false, a read dialog during a write gives true == false.
        const bool ours = (dialog == TransferDirection::Read) == (command_ == LinkCommand::Read);
        // Zero and repeats are skipped, so positions 3, 3, 4 print two lines.
        if (ours && position > 0 && position != lastProgress_) {
            err_ << "progress " << position << "/" << maximum << "\n" << std::flush;
        }
        if (ours) {
            lastProgress_ = position;
        }
    }
    void ShowRunning(TransferDirection) override {}
    // Only disabling counts and nothing clears the flag; RunLinkTransfer reads it to split a port
    // failure into kExitLink or kExitPort.
    void EnableMainWindow(bool enabled) override {
        if (!enabled) {
            handshakeSent_ = true;
        }
    }
    void ApplyEnablingRules() override {}
    void ReturnToDialog(TransferDirection) override {}
    void BringTransferDialogToFront(TransferDirection) override {}
    void ShowMessage(const Notice& notice) override { Print(notice); }
    void PlanDecoded() override {}
    void TransferEnded(TransferOutcome outcome) override { outcome_ = outcome; }

    const std::optional<TransferOutcome>& Outcome() const { return outcome_; }
    void LineClosed() { lineClosed_ = true; }
    bool HandshakeSent() const { return handshakeSent_; }

  private:
    void Print(const Notice& notice) {
        // Anything but the two success notices is treated as an error line and gets the program
        // prefix.
        const bool error =
            notice.id != NoticeId::ReadSucceeded && notice.id != NoticeId::WriteSucceeded;
        err_ << (error ? "freqwriter-cli: " : "") << notice.text << "\n" << std::flush;
    }

    const LinkOptions& options_;
    LinkCommand command_;
    std::ostream& err_;
    int lastProgress_ = 0;
    bool handshakeSent_ = false;
    bool lineClosed_ = false;
    std::optional<TransferOutcome> outcome_;
};

// One line per chunk: elapsed milliseconds, the direction, then each byte in hex; bytes 06 A5 sent
// 12.5 ms in give "    12.500 ms > 06 A5".
void Trace(std::ostream& err, Clock::time_point start, const char* direction,
           const std::uint8_t* data, std::size_t count) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%10.3f ms %s", ms, direction);
    err << stamp;
    char hex[4];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(hex, sizeof hex, " %02X", data[i]);
        err << hex;
    }
    err << "\n" << std::flush;
}

}  // namespace

std::optional<LinkOptions> ParseLinkOptions(LinkCommand command,
                                            const std::vector<std::string>& args,
                                            std::ostream& err) {
    const bool read = command == LinkCommand::Read;
    const char* name = read ? "read" : "write";
    // Both commands take --port and --password values; read adds -o and --image-out, write adds
    // --new-password and --base.
    std::set<std::string> values{"--port", "--password"};
    values.merge(read ? std::set<std::string>{"-o", "--image-out"}
                      : std::set<std::string>{"--new-password", "--base"});
    std::set<std::string> required{"--port"};
    if (read)
        required.insert("-o");
    // The final argument is the count of positional arguments: none for read, one for write, whose
    // plan path is positional[0].
    const Arguments a = ParseArguments(args, values, {"--english", "--trace"}, required,
                                       read ? 0 : 1);
    if (!a.error.empty()) {
        ArgumentError(err, name, a.error);
        return std::nullopt;
    }
    LinkOptions o;
    o.port = *a.Value("--port");
    o.password = a.Value("--password").value_or("");
    o.newPassword = a.Value("--new-password").value_or("");
    o.changePassword = a.Value("--new-password").has_value();
    o.planPath = read ? *a.Value("-o") : a.positional[0];
    o.imageOut = a.Value("--image-out").value_or("");
    o.basePath = a.Value("--base").value_or("");
    o.english = a.Has("--english");
    o.trace = a.Has("--trace");
    for (std::string* pw : {&o.password, &o.newPassword}) {
        auto normal = NormalisePassword(*pw);
        if (!normal) {
            ArgumentError(err, name,
                          "a password has at most 6 characters from 0-9, A, H, N, U and W");
            return std::nullopt;
        }
        *pw = *normal;
    }
    return o;
}

int RunLinkTransfer(LinkCommand command, const LinkOptions& options, ChannelPlan& plan,
                    MemoryImage& memory, std::ostream& err) {
    EventLoop loop;
    TComm comm(loop);
    const auto start = Clock::now();
    TracingPort port(comm, [&](const std::uint8_t* d, std::size_t n) {
        if (options.trace) {
            Trace(err, start, ">", d, n);
        }
    });
    CliHost host(options, command, err);
    CloneTransfer transfer(port, loop, host, plan);
    // For a write these are the carried-over bytes, copied in before StartRead or StartWrite runs.
    transfer.Memory() = memory;
    if (options.sendAsIs) {
        transfer.SendAsIs(*options.sendAsIs);
    }
    // Handlers are installed before the port is opened, so data and hangups from the start reach
    // the transfer.
    comm.OnReceiveData = [&](const std::uint8_t* d, std::size_t n) {
        if (options.trace) {
            Trace(err, start, "<", d, n);
        }
        transfer.HandleChunk(d, n);
    };
    // The host is told first, so any prompt the fault raises already carries the closed-line
    // remark.
    comm.OnRequestHangup = [&] {
        host.LineClosed();
        transfer.HandleLineFault();
    };
    // As the dialogs' start button does: open first, and stop here when that fails.
    comm.SetCommName(options.port);
    try {
        // On failure the status is kExitPort and memory is left as the caller gave it.
        comm.OpenPort();
    } catch (const ECommsError& e) {
        err << "freqwriter-cli: 打开串口失败: " << e.what()
            << (e.detail().empty() ? "" : " (" + e.detail() + ")") << "\n";
        return kExitPort;
    }
    if (command == LinkCommand::Read) {
        transfer.StartRead();
    } else {
        transfer.StartWrite();
    }
    // When the ten-minute limit passes, kExitLink is returned without copying memory back.
    if (!loop.RunUntil([&] { return host.Outcome().has_value(); }, Clock::now() + kTransferLimit)) {
        err << "freqwriter-cli: the transfer did not end\n";
        return kExitLink;
    }
    // Copied back for every outcome, failures included, so a failed read leaves memory as the
    // transfer held it at the end.
    memory = transfer.Memory();
    switch (*host.Outcome()) {
        case TransferOutcome::Succeeded:
            return kExitOk;
        case TransferOutcome::PasswordRejected:
            return kExitPassword;
        case TransferOutcome::EncodeFailed:
            return kExitUsage;
        case TransferOutcome::PortFailed:
            // A port failure once the main window was disabled is a link fault; before that it is
            // a port fault.
            return host.HandshakeSent() ? kExitLink : kExitPort;
        case TransferOutcome::GaveUp:
        case TransferOutcome::LineClosed:
            return kExitLink;
    }
    return kExitLink;
}

ChannelPlan StartingPlan(bool english) {
    ChannelPlan plan = StartupPlan();
    if (english) {
        ConvertToEnglish(plan, ConversionVariant::Dialog);
    }
    return plan;
}

}  // namespace fw::cli
