/*
 * Turns gathered machine facts into findings, each rendered in the interface language, and formats
 * findings for display. Diagnose runs the checks in report order through a Report, which holds the
 * facts by reference and appends each finding with its problem flag, text and fix. When the facts
 * carry no Unix details, only the device list and the missing-port check run. DiagnoseProbe maps
 * one probe outcome to a single finding. ExplainPortTrouble gathers facts for one port and picks
 * the finding that best explains it from a fixed priority list, and the Format functions turn
 * findings into lines for the user.
 */
#include "doctor/serial_doctor.h"

#include <algorithm>
#include <cstdio>

#include "doctor/cable_chips.h"
#include "doctor/doctor_texts.h"

namespace fw::doctor {
namespace {

// Collects findings in the order Add is called; Take moves them out, so one Report serves one
// pass.
class Report {
  public:
    Report(const MachineFacts& facts, Language language) : facts_(facts), language_(language) {}

    void Add(FindingId id, const std::vector<std::string>& values) {
        const FindingTexts& t = TextsOf(id);
        const int i = LanguageIndex(language_);
        // The problem flag comes from the finding's table entry, not from the caller; the text and
        // the fix templates are rendered with the same values.
        findings_.push_back({id, t.problem, Render(t.text[i], values), Render(t.fix[i], values)});
    }
    const DoctorWords& W() const { return Words(language_); }
    Language language() const { return language_; }
    const MachineFacts& facts() const { return facts_; }
    std::vector<Finding> Take() { return std::move(findings_); }

  private:
    // Held by reference: the MachineFacts must outlive the Report, as the local facts in
    // DiagnoseProbe do.
    const MachineFacts& facts_;
    Language language_;
    std::vector<Finding> findings_;
};

std::string Ids(const std::string& vendor, const std::string& product) {
    return vendor + ":" + product;
}

// Falls back to "USB" when the ids match no known cable chip.
std::string ChipName(const std::string& vendor, const std::string& product) {
    const auto chip = FindCableChip(vendor, product);
    return chip ? chip->name : "USB";
}

// The separator goes in only once the output is non-empty: {"a","b"} with ", " gives "a, b", while
// an empty first part makes {"","b"} give just "b".
std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (const std::string& p : parts)
        out += (out.empty() ? "" : separator) + p;
    return out;
}

// Falls back to the number as text when the gid names no known group.
std::string GroupName(const MachineFacts& facts, unsigned gid) {
    for (const Group& g : facts.groups)
        if (g.gid == gid)
            return g.name;
    return std::to_string(gid);
}

// Exact, case-sensitive path match; the pointer points into facts.devices and stays valid only
// while those facts live.
const SerialDevice* DeviceAt(const MachineFacts& facts, const std::string& path) {
    for (const SerialDevice& d : facts.devices)
        if (d.path == path)
            return &d;
    return nullptr;
}

// The separator is part of the returned text, so an empty kernel line leaves no stray punctuation
// in the rendered finding.
std::string KernelQuote(const std::string& line, const Report& r) {
    if (line.empty())
        return {};
    return r.language() == Language::Chinese ? "；内核日志：" + line : "; the kernel says: " + line;
}

void CheckDevices(Report& r, bool portExists) {
    const MachineFacts& f = r.facts();
    const std::string comma = r.language() == Language::Chinese ? "，" : ", ";
    // One DeviceFound per device, with driver, quoted manufacturer and product, and stable name
    // each appended only when known.
    for (const SerialDevice& d : f.devices) {
        std::string details = DescribeDevice(d, r.language());
        if (!d.driver.empty())
            details += comma + r.W().driver + " " + d.driver;
        for (const std::string* s : {&d.manufacturer, &d.product})
            if (!s->empty())
                details += comma + "\"" + *s + "\"";
        if (!d.byId.empty())
            details += comma + r.W().stableName + " " + d.byId;
        r.Add(FindingId::DeviceFound, {d.path, details});
    }
    // A port that exists outside the list (a pseudo-terminal, say) is no missing device.
    if (f.devices.empty() && f.ttylessCables.empty() && !portExists)
        r.Add(FindingId::NoDevices, {});
}

// A cable counts as claimed when brltty runs and the cable's interface is bound to usbfs, or when
// the kernel line names brltty.
bool ClaimedByBrltty(const MachineFacts& f, const TtylessCable& cable) {
    return (!f.brltty.empty() && cable.interfaceDriver == "usbfs") ||
           cable.kernelSays.find("brltty") != std::string::npos;
}

void CheckBrltty(Report& r) {
    const MachineFacts& f = r.facts();
    std::vector<std::string> claimed;
    for (const TtylessCable& c : f.ttylessCables)
        if (ClaimedByBrltty(f, c))
            claimed.push_back(ChipName(c.vendorId, c.productId) + " (" +
                              Ids(c.vendorId, c.productId) + ")");
    // With no claimed cable and no brltty process holding USB, the finding only tells whether
    // brltty runs at all.
    if (claimed.empty() && f.brlttyUsbHolders.empty()) {
        r.Add(f.brltty.empty() ? FindingId::BrlttyNotRunning : FindingId::BrlttyIdle, {});
        return;
    }
    // When no process is recorded holding USB devices, every running brltty process is named
    // instead.
    const auto& holders = f.brlttyUsbHolders.empty() ? f.brltty : f.brlttyUsbHolders;
    std::string process;
    for (const Process& p : holders)
        process += (r.language() == Language::Chinese ? "（进程 " : " (process ") +
                   std::to_string(p.pid) + (r.language() == Language::Chinese ? "）" : ")");
    std::string rule;
    // Default file name for when no rule is listed; with several rules each is appended to the
    // text, and ruleName ends as the last rule's file name. A path without '/' gives rfind npos,
    // and npos + 1 wraps to 0, so the whole path is kept.
    std::string ruleName = "85-brltty.rules";
    for (const BrlttyRule& br : f.brlttyRules) {
        rule += (r.language() == Language::Chinese ? "；它的 udev 规则 " : "; its udev rule ") +
                br.path + (r.language() == Language::Chinese ? " 列出了 " : " names ") +
                Join(br.ids, ", ");
        ruleName = br.path.substr(br.path.rfind('/') + 1);
    }
    r.Add(FindingId::BrlttyHolds, {process, Join(claimed, ", "), rule, ruleName});
}

void CheckTtylessCables(Report& r) {
    const MachineFacts& f = r.facts();
    for (const TtylessCable& c : f.ttylessCables) {
        // Skipped here because the brltty line names it.
        if (ClaimedByBrltty(f, c))
            continue;  // the brltty line names it
        const auto chip = FindCableChip(c.vendorId, c.productId);
        const std::vector<std::string> values{
            chip->name, Ids(c.vendorId, c.productId),
            c.interfaceDriver.empty() ? chip->driver : c.interfaceDriver,
            KernelQuote(c.kernelSays, r)};
        // No bound driver, a usbfs binding and any other driver each give their own finding; the
        // usbfs case shows the USB node in place of the driver.
        if (c.interfaceDriver.empty())
            r.Add(FindingId::CableWithoutDriver, values);
        else if (c.interfaceDriver == "usbfs")
            r.Add(FindingId::CableClaimed, {values[0], values[1], c.usbNode, values[3]});
        else
            r.Add(FindingId::CableWithoutTty, values);
    }
}

std::string Mode(unsigned mode) {
    char text[8];
    // Four octal digits: mode 0660 gives "0660".
    std::snprintf(text, sizeof text, "%04o", mode);
    return text;
}

bool ReadWrite(unsigned bits) {
    // Tests the read (4) and write (2) bits of the low three bits: 6 and 7 pass, 4 fails. Callers
    // shift the mode right by 6 or 3 to bring the owner or group bits down.
    return (bits & 6u) == 6u;
}

// How this process may open the node, or nothing when it may not.
std::optional<std::string> AccessWay(const MachineFacts& f, const PortNode& n,
                                     const DoctorWords& w) {
    const Identity& self = f.self;
    const auto hasGroup = [&](unsigned gid) {
        return gid == self.gid ||
               std::find(self.groups.begin(), self.groups.end(), gid) != self.groups.end();
    };
    // Without an ACL mask, 7 leaves every bit as it is.
    const unsigned mask = n.aclMask.value_or(7u);
    if (self.uid == 0)
        return w.asRoot;
    // The owner is judged by the owner bits alone: an owner without read-write is refused even
    // when the group or other bits would allow it.
    if (n.uid == self.uid)
        return ReadWrite(n.mode >> 6) ? std::optional<std::string>(w.asOwner) : std::nullopt;
    for (const AclEntry& e : n.acl)
        if (e.kind == AclEntry::Kind::User && e.id == self.uid && e.readWrite && ReadWrite(mask))
            return w.throughAcl;
    // The ACL's owning-group entry wins over the group bits of the mode, and both are cut by the
    // mask.
    const unsigned owningGroup = n.aclOwningGroup.value_or(n.mode >> 3) & mask;
    if (hasGroup(n.gid) && ReadWrite(owningGroup))
        return std::string(w.asGroupMember) + " " + GroupName(f, n.gid);
    for (const AclEntry& e : n.acl)
        if (e.kind == AclEntry::Kind::Group && hasGroup(e.id) && e.readWrite && ReadWrite(mask))
            return w.throughAcl;
    // The low bits are the "other" bits; the empty string means access with no particular way to
    // name.
    if (ReadWrite(n.mode))
        return std::string();
    return std::nullopt;
}

void CheckAccess(Report& r, const PortNode& n) {
    const MachineFacts& f = r.facts();
    const std::string owner = n.ownerName.empty() ? std::to_string(n.uid) : n.ownerName;
    const std::string group = GroupName(f, n.gid);
    // E.g. "root:dialout 0660 +acl".
    std::string rights = owner + ":" + group + " " + Mode(n.mode);
    if (!n.acl.empty())
        rights += " +acl";
    const std::string user = f.self.userName.empty() ? std::to_string(f.self.uid) : f.self.userName;
    if (auto way = AccessWay(f, n, r.W())) {
        r.Add(FindingId::AccessOk, {n.path, rights, *way});
        return;
    }
    // Same effective group bits as AccessWay. If the group itself lacks read-write, joining it
    // would not help, so the finding is a plain denial.
    const unsigned owningGroup = n.aclOwningGroup.value_or(n.mode >> 3) & n.aclMask.value_or(7u);
    // Nobody is told to join the root group.
    if (!ReadWrite(owningGroup) || group == "root") {
        r.Add(FindingId::AccessDenied, {n.path, rights, user});
        return;
    }
    // The user is listed when their login group is the port's group or a group entry names them;
    // then the user belongs to the group but this process does not, and the finding asks for a new
    // login. E.g. gid 20 with mode 0660, and the group's member list naming the user, gives
    // AccessNotLoggedInAgain.
    bool listed = f.self.loginGid == n.gid && !f.self.userName.empty();
    for (const Group& g : f.groups)
        if (g.gid == n.gid &&
            std::find(g.members.begin(), g.members.end(), f.self.userName) != g.members.end())
            listed = true;
    r.Add(listed ? FindingId::AccessNotLoggedInAgain : FindingId::AccessNotInGroup,
          {n.path, rights, user, group});
}

void CheckBusy(Report& r, const PortNode& n) {
    bool busy = false;
    for (const Process& p : n.holders) {
        r.Add(FindingId::PortHeld, {n.path, p.name.empty() ? "?" : p.name, std::to_string(p.pid)});
        busy = true;
    }
    for (const PortNode::LockFile& lock : n.lockFiles) {
        // A lock whose pid is already reported as a holder adds no finding.
        const bool reported = std::any_of(n.holders.begin(), n.holders.end(),
                                          [&](const Process& p) { return p.pid == lock.pid; });
        if (lock.alive && !reported)
            r.Add(FindingId::LockHeld, {n.path, lock.holderName.empty() ? "?" : lock.holderName,
                                        std::to_string(lock.pid), lock.path});
        else if (!lock.alive)
            r.Add(FindingId::LockStale, {n.path, lock.path, std::to_string(lock.pid)});
        // Every lock not matched to a holder, live or stale, marks the port busy, and every
        // matched lock comes with a holder; so PortFree appears only with no holder and no lock
        // file at all.
        busy = busy || !reported;
    }
    if (!busy)
        r.Add(FindingId::PortFree, {n.path});
}

void CheckModemManager(Report& r) {
    const MachineFacts& f = r.facts();
    if (!f.modemManagerRunning) {
        r.Add(FindingId::ModemManagerNotRunning, {});
        return;
    }
    for (const PortNode& n : f.ports) {
        const SerialDevice* d = DeviceAt(f, n.path);
        // Only ports backed by a listed USB device are judged.
        if (d == nullptr || !d->usb)
            continue;  // it leaves built-in ports and pseudo-terminals alone
        if (d->ignoredByModemManager)
            r.Add(FindingId::ModemManagerIgnores, {n.path});
        else if (f.deviceRuleInstalled && FindCableChip(d->vendorId, d->productId))
            r.Add(FindingId::ModemManagerProbesUntilReplug, {n.path});
        else
            r.Add(FindingId::ModemManagerProbes, {n.path});
    }
}

std::string PortMissingFix(const MachineFacts& f, Language language) {
    std::vector<std::string> paths;
    // Suggests the stable byId name where one exists.
    for (const SerialDevice& d : f.devices)
        paths.push_back(d.byId.empty() ? d.path : d.byId);
    if (paths.empty())
        return Render(TextsOf(FindingId::NoDevices).fix[LanguageIndex(language)], {});
    return (language == Language::Chinese ? "改选存在的串口：" : "choose a port that exists: ") +
           Join(paths, ", ");
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    constexpr std::size_t kShown = 16;
    // At most the first 16 bytes, as upper-case two-digit hex separated by spaces, with " ..."
    // after when there are more: {0x06, 0xA5} gives "06 A5".
    for (std::size_t i = 0; i < bytes.size() && i < kShown; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        text += (i == 0 ? "" : " ") + std::string(hex);
    }
    return bytes.size() > kShown ? text + " ..." : text;
}

}  // namespace

// Prefixes path with root, dropping root's trailing slash: root "/mnt/" and "/dev/ttyUSB0" give
// "/mnt/dev/ttyUSB0". An empty root or "/" returns the path unchanged.
std::string UnderRoot(const std::string& root, const std::string& path) {
    if (root.empty() || root == "/")
        return path;
    return (root.back() == '/' ? root.substr(0, root.size() - 1) : root) + path;
}

std::string DescribeDevice(const SerialDevice& d, Language language) {
    const DoctorWords& w = Words(language);
    if (!d.usb)
        return w.builtinPort;
    // Windows' list names no USB ids.
    const std::string ids = d.vendorId.empty() ? "" : " (" + Ids(d.vendorId, d.productId) + ")";
    // A known chip gives its name with the USB-serial word; otherwise the cdc_acm driver marks a
    // USB modem.
    if (const auto chip = FindCableChip(d.vendorId, d.productId))
        return std::string(chip->name) + " " + w.usbSerial + ids;
    return (d.driver == "cdc_acm" ? w.usbModem : w.usbSerial) + ids;
}

std::vector<Finding> Diagnose(const MachineFacts& facts, Language language) {
    Report r(facts, language);
    // True only when exactly one port was inspected and it exists, so CheckDevices reports no
    // missing device for a port that lies outside the device list.
    const bool namedPortExists = facts.ports.size() == 1 && facts.ports[0].exists;
    CheckDevices(r, namedPortExists);
    if (facts.unixDetails) {
        CheckTtylessCables(r);
        CheckBrltty(r);
    }
    for (const PortNode& n : facts.ports) {
        if (!n.exists) {
            // The path is shown in parentheses only when it differs from the name given:
            // "\\.\COM3" with path "COM3" adds " (COM3)".
            r.Add(FindingId::PortMissing, {n.name, n.name == n.path ? "" : " (" + n.path + ")",
                                           PortMissingFix(facts, language)});
            continue;
        }
        if (facts.unixDetails) {
            CheckAccess(r, n);
            CheckBusy(r, n);
        }
    }
    if (facts.unixDetails)
        CheckModemManager(r);
    return r.Take();
}

Finding DiagnoseProbe(const ProbeReport& probe, const std::string& port,
                      const std::optional<std::string>& password, Language language) {
    // Empty facts suffice here, since no probe finding reads them.
    const bool passwordGiven = password.has_value();
    MachineFacts none;
    Report r(none, language);
    switch (probe.outcome) {
        case ProbeOutcome::OpenFailed:
            r.Add(FindingId::ProbeOpenFailed, {port, probe.detail});
            break;
        case ProbeOutcome::Silent:
            r.Add(FindingId::ProbeSilent, {port});
            break;
        case ProbeOutcome::Echo:
            r.Add(FindingId::ProbeEcho, {port, Hex(probe.bytes)});
            break;
        case ProbeOutcome::Unexpected:
            r.Add(FindingId::ProbeUnexpected, {port, Hex(probe.bytes)});
            break;
        case ProbeOutcome::PasswordAccepted:
            // The radio accepting the exchange without any password given means it has none set.
            r.Add(passwordGiven ? FindingId::ProbePasswordAccepted : FindingId::ProbeNoPassword,
                  {port});
            break;
        case ProbeOutcome::PasswordRefused:
            // Refused without a password given means the radio has one; the second value is then
            // empty.
            r.Add(passwordGiven ? FindingId::ProbePasswordRefused : FindingId::ProbeHasPassword,
                  {port, password.value_or("")});
            break;
        case ProbeOutcome::NoFinish:
            r.Add(FindingId::ProbeNoFinish, {port});
            break;
    }
    // Each listed outcome adds exactly one finding, and front returns it.
    return r.Take().front();
}

std::optional<Finding> ExplainPortTrouble(const std::string& root, const std::string& port,
                                          Language language) {
    const MachineFacts facts = GatherMachineFacts(root, port);
    const auto findings = Diagnose(facts, language);
    // When a port is named, GatherMachineFacts puts it first, so ports[0] is that port.
    const bool exists = !facts.ports.empty() && facts.ports[0].exists;
    // A port that is gone is best explained by what took it; one that is there, by itself.
    using F = FindingId;
    const std::vector<F> missing{F::BrlttyHolds, F::CableWithoutDriver, F::CableClaimed,
                                 F::CableWithoutTty, F::PortMissing};
    const std::vector<F> present{F::AccessNotLoggedInAgain, F::AccessNotInGroup, F::AccessDenied,
                                 F::PortHeld, F::LockHeld};
    // The list order is the priority: the first listed id found anywhere among the findings wins.
    // E.g. AccessNotInGroup is returned ahead of PortHeld, wherever each appears in the findings.
    for (F wanted : exists ? present : missing)
        for (const Finding& f : findings)
            if (f.id == wanted)
                return f;
    return std::nullopt;
}

std::string CauseAndFix(const Finding& f, Language language) {
    const bool chinese = language == Language::Chinese;
    // Chinese ends the cause with "。" and puts no space after the fix word; English uses ". " and
    // a space.
    return f.text + (chinese ? "。" : ". ") + Words(language).fix + (chinese ? "" : " ") + f.fix;
}

std::string FormatFinding(const Finding& f, Language language) {
    const DoctorWords& w = Words(language);
    std::string line = f.problem ? w.problem : w.ok;
    if (language == Language::Chinese)
        line += "  ";
    else
        line.resize(9, ' ');
    // The fix is appended only for a problem whose fix is non-empty.
    return line + (f.problem && !f.fix.empty() ? CauseAndFix(f, language) : f.text);
}

std::string FormatSummary(const std::vector<Finding>& findings, Language language) {
    const auto problems =
        std::count_if(findings.begin(), findings.end(), [](const Finding& f) { return f.problem; });
    const DoctorWords& w = Words(language);
    // Only findings flagged as problems are counted; zero gives the no-problem sentence.
    return problems == 0 ? w.noProblem : Render(w.problemsFound, {std::to_string(problems)});
}

}  // namespace fw::doctor
