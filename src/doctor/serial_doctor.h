#pragma once
// The serial doctor: why the cable does not work and the one command that fixes it. It looks at
// the serial devices, USB cables without a tty, brltty, the port's access rights, who holds the
// port, ModemManager and, with a port named, the radio at the other end of the line. Every line
// comes in the interface language.

#include <optional>
#include <string>
#include <vector>

#include "doctor/link_probe.h"
#include "doctor/machine_facts.h"
#include "model/language.h"

namespace fw::doctor {

enum class FindingId {
    DeviceFound,
    NoDevices,
    CableWithoutDriver,
    CableClaimed,
    CableWithoutTty,
    BrlttyNotRunning,
    BrlttyIdle,
    BrlttyHolds,
    PortMissing,
    AccessOk,
    AccessNotLoggedInAgain,
    AccessNotInGroup,
    AccessDenied,
    PortFree,
    PortHeld,
    LockHeld,
    LockStale,
    ModemManagerNotRunning,
    ModemManagerIgnores,
    ModemManagerProbes,
    ModemManagerProbesUntilReplug,
    ProbeOpenFailed,
    ProbeSilent,
    ProbeEcho,
    ProbeUnexpected,
    ProbeAnswered,
    ProbeNoPassword,
    ProbeHasPassword,
    ProbePasswordAccepted,
    ProbePasswordRefused,
    ProbeNoFinish,
};

struct Finding {
    FindingId id;
    bool problem = false;
    std::string text;  // what was found
    std::string fix;   // the command that fixes it (problems only)
};

// Every check on the gathered facts, in report order.
std::vector<Finding> Diagnose(const MachineFacts& facts, Language language);

// The probe's result as a finding; `password` as given, if it was.
Finding DiagnoseProbe(const ProbeReport& probe, const std::string& port,
                      const std::optional<std::string>& password, Language language);

// Why `port` cannot be opened, from the same checks: the likeliest cause with its fix, or
// nothing when no check explains it.
std::optional<Finding> ExplainPortTrouble(const std::string& root, const std::string& port,
                                          Language language);

// "CH340 USB serial (1a86:7523)"; empty when nothing is known about the device.
std::string DescribeDevice(const SerialDevice& device, Language language);

// One line: "ok       ..." or "PROBLEM  ... Fix: ...".
std::string FormatFinding(const Finding& finding, Language language);
// The cause and the fix in one sentence, for a message box.
std::string CauseAndFix(const Finding& finding, Language language);
// "2 problems found." / "No problem found."
std::string FormatSummary(const std::vector<Finding>& findings, Language language);

}  // namespace fw::doctor
