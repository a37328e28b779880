// freqwriter-cli doctor: says why the cable does not work and the command that fixes it, one
// line per check, then a summary. With --port it also asks the radio at the other end.
#include <ostream>

#include "cli/arguments.h"
#include "cli/command.h"
#include "cli/transfer_session.h"
#include "doctor/serial_doctor.h"

namespace fw::cli {
namespace {

int Doctor(CommandContext& ctx) {
    const Arguments args =
        ParseArguments(ctx.args, {"--port", "--password", "--root"}, {"--english"}, {}, 0);
    if (!args.error.empty()) {
        ctx.err << "freqwriter-cli: " << args.error << "\n";
        return kExitUsage;
    }
    const Language language = args.Has("--english") ? Language::English : Language::Chinese;
    const std::string port = args.Value("--port").value_or("");
    const auto password = NormalisePassword(args.Value("--password").value_or(""));
    if (!password) {
        ctx.err
            << "freqwriter-cli: a password has at most 6 characters from 0-9, A, H, N, U and W\n";
        return kExitUsage;
    }
    if (args.Value("--password") && port.empty()) {
        ctx.err << "freqwriter-cli: --password needs --port\n";
        return kExitUsage;
    }
    const std::string root = args.Value("--root").value_or("/");
    auto findings = doctor::Diagnose(doctor::GatherMachineFacts(root, port), language);
    if (!port.empty()) {
        // The probe opens the port itself, whatever --root says about the files.
        const auto given = args.Value("--password") ? password : std::nullopt;
        findings.push_back(
            doctor::DiagnoseProbe(doctor::ProbeLink(port, *password), port, given, language));
    }
    bool problem = false;
    for (const auto& finding : findings) {
        ctx.out << doctor::FormatFinding(finding, language) << "\n";
        problem = problem || finding.problem;
    }
    ctx.out << doctor::FormatSummary(findings, language) << "\n";
    return problem ? kExitUsage : kExitOk;
}

const CommandRegistration kDoctor(
    {"doctor", "doctor [--port PORT] [--password PW] [--root DIR] [--english]",
     "check the serial ports, the cable and the radio; say what is wrong and how to fix it",
     Doctor});

}  // namespace
}  // namespace fw::cli
