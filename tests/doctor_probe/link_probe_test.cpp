// The link probe against the radio simulator on a real pseudo-terminal, in each of its modes,
// and the doctor command around it.
#include <gtest/gtest.h>

#include "doctor/serial_doctor.h"
#include "support/radiosim_process.h"

using namespace fw;
using namespace fw::doctor;
using namespace fw::test;

namespace {

// simArgs go to the simulator after --no-pace. ProbeLink gets password.value_or(""), while
// DiagnoseProbe gets the optional itself. outcome is checked against ProbeLink; finding and text
// are checked against DiagnoseProbe.
struct ProbeRow {
    const char* name;
    std::vector<std::string> simArgs;
    std::optional<std::string> password;  // as given to the doctor
    ProbeOutcome outcome;
    FindingId finding;
    const char* text;
};

const std::vector<ProbeRow>& Rows() {
    static const std::vector<ProbeRow> rows{
        {"silent",
         {"--silent"},
         std::nullopt,
         ProbeOutcome::Silent,
         FindingId::ProbeSilent,
         "no answer at all to the handshake"},
        {"garbage",
         {"--garbage", "+++AT"},
         std::nullopt,
         ProbeOutcome::Unexpected,
         FindingId::ProbeUnexpected,
         "bytes that are not the radio's answer (2B 2B 2B 41 54 06)"},
        {"good, password accepted",
         {"--password", "123"},
         "123",
         ProbeOutcome::PasswordAccepted,
         FindingId::ProbePasswordAccepted,
         "accepts the password"},
        {"good, no password set",
         {},
         std::nullopt,
         ProbeOutcome::PasswordAccepted,
         FindingId::ProbeNoPassword,
         "has no password"},
        {"good, password not asked",
         {"--password", "123"},
         std::nullopt,
         ProbeOutcome::PasswordRefused,
         FindingId::ProbeHasPassword,
         "it has a password"},
        {"wrong password",
         {"--password", "123"},
         "456",
         ProbeOutcome::PasswordRefused,
         FindingId::ProbePasswordRefused,
         "refuses the password \"456\""},
    };
    return rows;
}

class ProbeModes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ProbeModes, SortsTheAnswerAndLeavesTheRadioReady) {
    const ProbeRow& row = Rows()[GetParam()];
    std::vector<std::string> args{"--no-pace"};
    args.insert(args.end(), row.simArgs.begin(), row.simArgs.end());
    RadioSimProcess sim(args);
    ASSERT_TRUE(sim.Started()) << sim.Error();

    // With no password given, the probe sends an empty one. For "good, password not asked", the
    // probe is refused (PasswordRefused). DiagnoseProbe sees that no password was given and
    // reports ProbeHasPassword rather than ProbePasswordRefused.
    const ProbeReport report = ProbeLink(sim.Path(), row.password.value_or(""));
    EXPECT_EQ(report.outcome, row.outcome) << row.name;
    const Finding finding = DiagnoseProbe(report, sim.Path(), row.password, Language::English);
    EXPECT_EQ(finding.id, row.finding);
    EXPECT_NE(finding.text.find(row.text), std::string::npos) << finding.text;
    // The Chinese text must differ from the English, so both languages are actually rendered.
    EXPECT_NE(DiagnoseProbe(report, sim.Path(), row.password, Language::Chinese).text,
              finding.text);

    // The exchange ended cleanly: the same probe again gets the same answer, and the port is
    // free for the next program.
    EXPECT_EQ(ProbeLink(sim.Path(), row.password.value_or("")).outcome, row.outcome) << row.name;
    // Stop must report success for the simulator.
    EXPECT_TRUE(sim.Stop());
}

INSTANTIATE_TEST_SUITE_P(Radiosim, ProbeModes, ::testing::Range<std::size_t>(0, Rows().size()));

TEST(LinkProbe, APortThatCannotBeOpenedSaysWhy) {
    // No such device exists, so opening fails. The detail carries the system's error text.
    const ProbeReport report = ProbeLink("/dev/ttyUSB-freqwriter-none", "");
    EXPECT_EQ(report.outcome, ProbeOutcome::OpenFailed);
    EXPECT_NE(report.detail.find("No such file or directory"), std::string::npos) << report.detail;
}

TEST(DoctorCommand, ProbesThePortAndSummarises) {
    RadioSimProcess sim({"--no-pace", "--password", "123"});
    ASSERT_TRUE(sim.Started()) << sim.Error();
    // With --english, the probe's line starts with "ok" padded to the text column.
    const auto good =
        RunProcess({CliPath(), "doctor", "--port", sim.Path(), "--password", "123", "--english"});
    EXPECT_NE(good.out.find("ok       " + sim.Path() +
                            ": the radio answers the handshake and accepts the password"),
              std::string::npos)
        << good.out;
    // The other checks depend on the machine; the summary line is there either way.
    EXPECT_TRUE(good.out.find("problem(s) found.\n") != std::string::npos ||
                good.out.find("No problem found.\n") != std::string::npos)
        << good.out;

    // Without --english the output is in Chinese. A wrong password makes the command exit with
    // status 1.
    const auto wrong = RunProcess({CliPath(), "doctor", "--port", sim.Path(), "--password", "456"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_NE(wrong.out.find("问题  " + sim.Path() + "：对讲机应答了握手，但不接受密码“456”"),
              std::string::npos)
        << wrong.out;
    EXPECT_TRUE(sim.Stop());
}

TEST(DoctorCommand, BadArgumentsAreOneLine) {
    // The three cases are a password with no port, a seven-digit password, and an unknown option.
    // Each must exit with 1, write exactly one line to stderr and nothing to stdout.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--password", "123"},
                                                 {"--port", "x", "--password", "1234567"},
                                                 {"--bogus"}}) {
        std::vector<std::string> argv{CliPath(), "doctor"};
        argv.insert(argv.end(), args.begin(), args.end());
        const auto result = RunProcess(argv);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

}  // namespace
