// The serial doctor's diagnoses, one fake machine per cause, plus a healthy one.
#include <sys/xattr.h>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "doctor/serial_doctor.h"
#include "support/fake_machine.h"
#include "support/temp_dir.h"

using namespace fw;
using namespace fw::doctor;
using namespace fw::test;

namespace {

using F = FindingId;

// Every cable row starts from this cable. Only the names are set here, so its vendor and product
// IDs, tty and interface driver come from FakeCable itself. The healthy row expects those defaults
// to read "1a86:7523", "driver ch341" and /dev/ttyUSB0, and the rows below clear or override them.
FakeCable Ch340() {
    FakeCable c;
    c.manufacturer = "QinHeng Electronics";
    c.product = "USB Serial";
    c.byId = "usb-1a86_USB_Serial-if00-port0";
    return c;
}

// A CH340 cable on /dev/ttyUSB0, root:dialout 0660, and alice in dialout.
void Healthy(FakeMachine& m) {
    m.AddCable(Ch340());
    m.AddBuiltinPort("ttyS0", false);
    m.AddBuiltinPort("ttyS1", true);
    m.AddNode("/dev/ttyUSB0", 0660);
    // Only ttyS1 gets a device node, so "named port missing" offers /dev/ttyS1 as an existing port
    // and leaves ttyS0 out.
    m.AddNode("/dev/ttyS1", 0660);
    m.NameNodeOwners("dialout", {"alice"});
    // Rows that set this to false get an access finding. Keeping it true is what lets the healthy
    // rows report no problem.
    m.SetSelf(true);
}

// One fake machine case. setUp runs on a fresh FakeMachine, and port goes to GatherMachineFacts.
// problems must equal the report's problem ids exactly, and expected is searched in the whole
// English report. windowExplains is compared with the id ExplainPortTrouble returns for the port,
// or for /dev/ttyUSB0 when port is empty.
struct Row {
    const char* name;
    std::function<void(FakeMachine&)> setUp;
    const char* port;                 // empty: every device
    std::vector<F> problems;          // exactly these, in report order
    const char* expected;             // in the text or the fix of some line
    std::optional<F> windowExplains;  // what the window's second line names for the port
};

// The table is a function-local static, built once. INSTANTIATE's Range and its name generator
// read it before any test runs, and each test body reads it by index, so all of them see the same
// rows.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows{
        {"healthy",
         Healthy,
         "",
         {},
         "/dev/ttyUSB0: CH340 USB serial (1a86:7523), driver ch341, \"QinHeng Electronics\", "
         "\"USB Serial\", stable name /dev/serial/by-id/usb-1a86_USB_Serial-if00-port0",
         std::nullopt},
        {"healthy by its stable name",
         Healthy,
         "/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0",
         {},
         "as a member of dialout",
         std::nullopt},
        {"no serial device",
         [](FakeMachine& m) { m.NameNodeOwners("dialout", {}); },
         "",
         {F::NoDevices},
         "plug the programming cable in",
         F::PortMissing},
        {"cable without a driver",
         [](FakeMachine& m) {
             // The cable is still seen on USB, but with both the tty and the interface driver
             // cleared. The diagnosis therefore blames the missing driver and suggests loading the
             // module, and the named port is missing as well.
             FakeCable c = Ch340();
             c.tty.clear();
             c.interfaceDriver.clear();
             m.AddCable(c);
         },
         "/dev/ttyUSB0",
         {F::CableWithoutDriver, F::PortMissing},
         "sudo modprobe ch341",
         F::CableWithoutDriver},
        {"driver bound but no tty, the kernel says why",
         [](FakeMachine& m) {
             FakeCable c = Ch340();
             // These IDs match the driver named in the kernel log below. Only the second log line
             // holds the reason, and the expected text quotes the start of that line after "the
             // kernel says:".
             c.vendorId = "067b";
             c.productId = "2303";
             c.tty.clear();
             c.interfaceDriver = "pl2303";
             m.AddCable(c);
             m.AddKernelLog({"usb 1-1: new full-speed USB device number 2 using xhci_hcd",
                             "pl2303 1-1:1.0: unknown device type, please report to linux-usb"});
         },
         "",
         {F::CableWithoutTty},
         "the kernel says: pl2303 1-1:1.0: unknown device type",
         F::CableWithoutTty},
        {"brltty claims the cable",
         [](FakeMachine& m) {
             FakeCable c = Ch340();
             c.tty.clear();
             // The interface is bound to usbfs and held by process 812 through the USB bus node
             // rather than a tty. The rule file names the same vendor:product pair as the cable,
             // and the expected text quotes both the process and that file.
             c.interfaceDriver = "usbfs";
             m.AddCable(c);
             m.AddProcess(812, "brltty", {"/dev/bus/usb/001/002"});
             m.AddFile("/usr/lib/udev/rules.d/85-brltty.rules",
                       "ENV{PRODUCT}==\"1a86/7523/*\", ENV{BRLTTY_BRAILLE_DRIVER}=\"bm\"\n");
             m.AddKernelLog(
                 {"usb 1-1: usbfs: interface 0 claimed by ch341 while 'brltty' sets "
                  "config #1"});
         },
         "/dev/ttyUSB0",
         {F::BrlttyHolds, F::PortMissing},
         "brltty (process 812) claims the cable CH340 (1a86:7523); its udev rule "
         "/usr/lib/udev/rules.d/85-brltty.rules names 1a86:7523",
         F::BrlttyHolds},
        {"not in the group (uucp here)",
         [](FakeMachine& m) {
             // The node's owning group becomes uucp, with no members. Because the expected fix
             // names uucp, the group comes from the node and is not a fixed name.
             Healthy(m);
             m.NameNodeOwners("uucp", {});
             m.SetSelf(false);
         },
         "/dev/ttyUSB0",
         {F::AccessNotInGroup},
         "sudo usermod -aG uucp alice, then log out and in again",
         F::AccessNotInGroup},
        {"in the group but not logged in again",
         [](FakeMachine& m) {
             // The user stays listed in dialout, but SetSelf(false) denies the running session.
             // That is what separates this case from "not in the group", and it is why the fix is
             // newgrp rather than usermod.
             Healthy(m);
             m.SetSelf(false);
         },
         "/dev/ttyUSB0",
         {F::AccessNotLoggedInAgain},
         "newgrp dialout",
         F::AccessNotLoggedInAgain},
        {"only root may open it",
         [](FakeMachine& m) {
             Healthy(m);
             // This re-adds /dev/ttyUSB0 as 0600 with root as the owning group. No group
             // membership can help, so the expected fix is an ACL entry for the user.
             m.AddNode("/dev/ttyUSB0", 0600);
             m.NameNodeOwners("root", {});
             m.SetSelf(false);
         },
         "/dev/ttyUSB0",
         {F::AccessDenied},
         "sudo setfacl -m u:alice:rw /dev/ttyUSB0",
         F::AccessDenied},
        {"held by another program",
         [](FakeMachine& m) {
             Healthy(m);
             // The node is one of the process's open descriptors. The /dev/pts/1 entry beside it
             // is not reported.
             m.AddProcess(4242, "minicom", {"/dev/pts/1", "/dev/ttyUSB0"});
         },
         "",
         {F::PortHeld},
         "in use by minicom (process 4242). Fix: close minicom, or end it: kill 4242",
         F::PortHeld},
        {"locked by a process whose descriptors are closed to us",
         [](FakeMachine& m) {
             Healthy(m);
             // No descriptors are visible for this process, only a lock it holds on the node. It
             // is still reported as holding the port.
             m.AddProcess(77, "gpsd", {});
             m.AddLock(77, "/dev/ttyUSB0");
         },
         "",
         {F::PortHeld},
         "in use by gpsd (process 77)",
         F::PortHeld},
        {"stale lock file",
         [](FakeMachine& m) {
             Healthy(m);
             // No process 31337 is added, so the lock file's owner is not running and the lock is
             // stale. The window reports nothing for it (windowExplains is nullopt).
             m.AddLockFile("/run/lock", "ttyUSB0", 31337);
         },
         "",
         {F::LockStale},
         "sudo rm /run/lock/LCK..ttyUSB0",
         std::nullopt},
        {"lock file of a running program",
         [](FakeMachine& m) {
             Healthy(m);
             // The lock file is under /var/lock rather than /run/lock, and its pid matches a
             // running process. Both lock folders are therefore looked at.
             m.AddProcess(4300, "cu", {});
             m.AddLockFile("/var/lock", "ttyUSB0", 4300);
         },
         "",
         {F::LockHeld},
         "locked by cu (process 4300) through /var/lock/LCK..ttyUSB0",
         F::LockHeld},
        {"ModemManager probes the cable",
         [](FakeMachine& m) {
             Healthy(m);
             // The process runs and no device rule is present, so probing is the problem and
             // stopping the service is the fix.
             m.AddProcess(600, "ModemManager", {});
         },
         "",
         {F::ModemManagerProbes},
         "sudo systemctl stop ModemManager",
         std::nullopt},
        {"ModemManager and the rule installed after the cable",
         [](FakeMachine& m) {
             Healthy(m);
             m.AddProcess(600, "ModemManager", {});
             // An empty file at the rule's installed path is enough for the rule to count as
             // present. The cable was attached before the rule, though, so the fix is to plug it
             // in again.
             m.AddFile("/usr/lib/udev/rules.d/70-freqwriter.rules", "");
         },
         "",
         {F::ModemManagerProbesUntilReplug},
         "plug the cable in again",
         std::nullopt},
        {"ModemManager told to leave the cable alone",
         [](FakeMachine& m) {
             Healthy(m);
             m.AddProcess(600, "ModemManager", {});
             // The udev data for the node carries the ignore flag. The process still runs, but
             // there is no problem, and the report says so instead.
             m.AddFile("/run/udev/data/c188:0", "E:ID_MM_DEVICE_IGNORE=1\n");
         },
         "",
         {},
         "ModemManager runs but leaves /dev/ttyUSB0 alone",
         std::nullopt},
        {"named port missing, another there",
         Healthy,
         "/dev/ttyUSB1",
         {F::PortMissing},
         "choose a port that exists: /dev/ttyS1, /dev/serial/by-id/usb-1a86_USB_Serial-if00-port0",
         F::PortMissing},
    };
    return rows;
}

// The suite is parameterised by an index into Rows() rather than by Row itself. The name generator
// below looks up the row's name by the same index.
class DoctorTable : public ::testing::TestWithParam<std::size_t> {};

// Renders each finding in English, one per line. The text is searched for the expected phrase and
// also serves as the failure message.
std::string Lines(const std::vector<Finding>& findings) {
    std::string text;
    for (const auto& f : findings)
        text += FormatFinding(f, Language::English) + "\n";
    return text;
}

TEST_P(DoctorTable, FindsTheCauseAndItsFix) {
    const Row& row = Rows()[GetParam()];
    TempDir dir;
    FakeMachine machine(dir.path());
    row.setUp(machine);
    // An empty port gathers facts for every device, as the Row field says.
    const auto findings = Diagnose(GatherMachineFacts(machine.Root(), row.port), Language::English);
    const std::string report = Lines(findings);
    // Only findings marked as problems are collected. "ok" lines are ignored, so the exact set and
    // order of problems are compared with row.problems.
    std::vector<F> problems;
    for (const auto& f : findings)
        if (f.problem)
            problems.push_back(f.id);
    EXPECT_EQ(problems, row.problems) << row.name << "\n" << report;
    // The phrase may appear anywhere in the report, in the text or the fix of any line.
    EXPECT_NE(report.find(row.expected), std::string::npos) << row.name << "\n" << report;
    // Every problem comes with its fix, in both languages.
    for (Language language : {Language::Chinese, Language::English})
        for (const auto& f : Diagnose(GatherMachineFacts(machine.Root(), row.port), language))
            EXPECT_TRUE(!f.problem || !f.fix.empty()) << FormatFinding(f, language);

    // *row.port tests the first character, so rows with an empty port check the window against
    // /dev/ttyUSB0. ExplainPortTrouble takes a single port.
    const std::string port = *row.port ? row.port : "/dev/ttyUSB0";
    const auto explained = ExplainPortTrouble(machine.Root(), port, Language::English);
    // The finding is reduced to its id so it can be compared with the row's optional id. No
    // explanation must match nullopt.
    EXPECT_EQ(explained ? std::optional<F>(explained->id) : std::nullopt, row.windowExplains)
        << row.name << "\n"
        << report;
}

// Range gives one test per row. Test names may hold only letters, digits and '_', so every other
// character becomes '_'. For example, "not in the group (uucp here)" becomes
// "not_in_the_group__uucp_here_".
INSTANTIATE_TEST_SUITE_P(
    Machines, DoctorTable, ::testing::Range<std::size_t>(0, Rows().size()), [](const auto& info) {
        std::string name = Rows()[info.param].name;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

// The ACL udev's uaccess tag grants the user at the screen; a file system without ACLs skips it.
TEST(DoctorAccess, AnAccessListEntryForTheUserIsEnough) {
    // This is the same machine as the "only root may open it" row. Without the access list below,
    // access would be denied.
    TempDir dir;
    FakeMachine m(dir.path());
    Healthy(m);
    m.AddNode("/dev/ttyUSB0", 0600);
    m.NameNodeOwners("root", {});
    m.SetSelf(false);
    // version 2; owner rw; user SelfUid rw; owning group none; mask rw; others none
    std::vector<std::uint8_t> acl{2, 0, 0, 0};
    // Appends one 8-byte entry: a 2-byte tag, a 2-byte permission and a 4-byte id, each written
    // low byte first. For example, tag 0x10 becomes bytes 0x10, 0x00, and permission 6 becomes
    // 0x06, 0x00.
    auto entry = [&](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        for (int i = 0; i < 2; ++i)
            acl.push_back(static_cast<std::uint8_t>(tag >> (8 * i)));
        for (int i = 0; i < 2; ++i)
            acl.push_back(static_cast<std::uint8_t>(perm >> (8 * i)));
        for (int i = 0; i < 4; ++i)
            acl.push_back(static_cast<std::uint8_t>(id >> (8 * i)));
    };
    entry(0x01, 6, 0xFFFFFFFF);
    entry(0x02, 6, m.SelfUid());
    entry(0x04, 0, 0xFFFFFFFF);
    entry(0x10, 6, 0xFFFFFFFF);
    entry(0x20, 0, 0xFFFFFFFF);
    // The attribute is set on the real file under the fake root inside the temporary folder.
    const std::string node = m.Root() + "/dev/ttyUSB0";
    if (setxattr(node.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no ACLs on the test folder's file system";
    const auto findings = Diagnose(GatherMachineFacts(m.Root(), "/dev/ttyUSB0"), Language::English);
    const std::string report = Lines(findings);
    // Setting the list turns the mode's group bits into its mask.
    EXPECT_NE(report.find("root:root 0660 +acl, this program may read and write it (through its "
                          "access list)"),
              std::string::npos)
        << report;
    // The ACL grants the user read and write, so the window has nothing to explain.
    EXPECT_EQ(ExplainPortTrouble(m.Root(), "/dev/ttyUSB0", Language::English), std::nullopt);
}

TEST(DoctorTexts, ChineseLinesAndSummary) {
    TempDir dir;
    FakeMachine m(dir.path());
    Healthy(m);
    // With membership listed but the session denied, the report holds exactly one problem. The
    // summary below counts it.
    m.SetSelf(false);
    const auto findings = Diagnose(GatherMachineFacts(m.Root(), "/dev/ttyUSB0"), Language::Chinese);
    std::string report;
    for (const auto& f : findings)
        report += FormatFinding(f, Language::Chinese) + "\n";
    // Both lines are matched from their leading status word, so the label and the two spaces after
    // it are part of what is checked.
    EXPECT_NE(report.find("正常  串口 /dev/ttyUSB0：CH340 USB 串口 (1a86:7523)"), std::string::npos)
        << report;
    EXPECT_NE(report.find("问题  /dev/ttyUSB0：root:dialout 0660；用户 alice 已加入组 dialout"),
              std::string::npos)
        << report;
    EXPECT_EQ(FormatSummary(findings, Language::Chinese), "发现 1 个问题。");
    // An empty list of findings gives the no-problem summary.
    EXPECT_EQ(FormatSummary({}, Language::English), "No problem found.");
}

}  // namespace
