#include "cli/transfer_session.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>

#include "cli/command.h"
#include "link/clone_transfer.h"
#include "link/event_loop.h"
#include "link/serial_port.h"
#include "link/tracing_port.h"
#include "model/language_conversion.h"

namespace fw::cli {
namespace {

using Clock = std::chrono::steady_clock;

// A transfer always ends by itself (supervision); this only guards against the unforeseen.
constexpr auto kTransferLimit = std::chrono::minutes(10);

}  // namespace

// The password fields take 0-9 and A, H, N, U, W; lower-case letters are taken as upper-case.
std::optional<std::string> NormalisePassword(const std::string& text) {
    if (text.size() > 6) {
        return std::nullopt;
    }
    std::string out;
    for (char c : text) {
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (!(upper >= '0' && upper <= '9') &&
            std::string("AHNUW").find(upper) == std::string::npos) {
            return std::nullopt;
        }
        out.push_back(upper);
    }
    return out;
}

namespace {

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
        Notice shown = prompt;
        if (lineClosed_)
            shown.text += " (the line was closed)";
        Print(shown);
        return NoticeButton::Cancel;
    }

    void ShowProgress(TransferDirection dialog, int position, int maximum) override {
        const bool ours = (dialog == TransferDirection::Read) == (command_ == LinkCommand::Read);
        if (ours && position > 0 && position != lastProgress_) {
            err_ << "progress " << position << "/" << maximum << "\n" << std::flush;
        }
        if (ours) {
            lastProgress_ = position;
        }
    }
    void ShowRunning(TransferDirection) override {}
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
    LinkOptions o;
    const bool read = command == LinkCommand::Read;
    std::map<std::string, std::string*> values{{"--port", &o.port}, {"--password", &o.password}};
    if (read) {
        values["-o"] = &o.planPath;
        values["--image-out"] = &o.imageOut;
    } else {
        values["--new-password"] = &o.newPassword;
        values["--base"] = &o.basePath;
    }
    const std::map<std::string, bool*> switches{{"--english", &o.english}, {"--trace", &o.trace}};
    std::vector<std::string> positional;
    auto fail = [&err](const std::string& message) {
        err << "freqwriter-cli: " << message << "\n";
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (auto v = values.find(a); v != values.end()) {
            if (i + 1 >= args.size()) {
                return fail("option " + a + " needs a value");
            }
            *v->second = args[++i];
            if (a == "--new-password") {
                o.changePassword = true;
            }
        } else if (auto s = switches.find(a); s != switches.end()) {
            *s->second = true;
        } else if (!a.empty() && a[0] == '-') {
            return fail("unknown option " + a);
        } else {
            positional.push_back(a);
        }
    }
    if (o.port.empty()) {
        return fail("--port PORT is required");
    }
    if (read && o.planPath.empty()) {
        return fail("-o PLAN.qz is required");
    }
    if (positional.size() != (read ? 0u : 1u)) {
        return fail(read ? "read takes no file argument besides -o"
                         : "write takes exactly one plan file");
    }
    if (!read) {
        o.planPath = positional[0];
    }
    for (std::string* pw : {&o.password, &o.newPassword}) {
        auto normal = NormalisePassword(*pw);
        if (!normal) {
            return fail("a password has at most 6 characters from 0-9, A, H, N, U and W");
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
    transfer.Memory() = memory;
    if (options.sendAsIs) {
        transfer.SendAsIs(*options.sendAsIs);
    }
    comm.OnReceiveData = [&](const std::uint8_t* d, std::size_t n) {
        if (options.trace) {
            Trace(err, start, "<", d, n);
        }
        transfer.HandleChunk(d, n);
    };
    comm.OnRequestHangup = [&] {
        host.LineClosed();
        transfer.HandleLineFault();
    };
    // As the dialogs' start button does: open first, and stop here when that fails.
    comm.SetCommName(options.port);
    try {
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
    if (!loop.RunUntil([&] { return host.Outcome().has_value(); }, Clock::now() + kTransferLimit)) {
        err << "freqwriter-cli: the transfer did not end\n";
        return kExitLink;
    }
    memory = transfer.Memory();
    switch (*host.Outcome()) {
        case TransferOutcome::Succeeded:
            return kExitOk;
        case TransferOutcome::PasswordRejected:
            return kExitPassword;
        case TransferOutcome::EncodeFailed:
            return kExitUsage;
        case TransferOutcome::PortFailed:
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
