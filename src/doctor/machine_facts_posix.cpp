// Gathers the doctor's facts from the Linux kernel's sysfs and procfs, /dev, the user and group
// databases and the udev rule folders, all below one root folder.
#include "doctor/machine_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "doctor/cable_chips.h"
#include "link/serial_port.h"

namespace fw::doctor {
namespace fs = std::filesystem;
namespace {

// The folders are in udev's precedence order. FindBrlttyRules relies on this order, because the
// first folder holding a given file name wins.
constexpr std::array<const char*, 5> kRuleFolders{"/etc/udev/rules.d", "/run/udev/rules.d",
                                                  "/usr/local/lib/udev/rules.d",
                                                  "/usr/lib/udev/rules.d", "/lib/udev/rules.d"};
constexpr const char* kDeviceRule = "70-freqwriter.rules";
// The cap is 4 MiB (4 << 20 bytes). It is checked before each read, so the text can pass it by at
// most one buffer and a newline.
constexpr std::size_t kKernelLogLimit = 4u << 20;
// Kernel log lines worth quoting about a cable that has no tty.
constexpr std::array<const char*, 7> kTellingWords{
    "brltty", "claimed", "error", "disconnected", "fail", "unsupported", "unknown"};

// Strips whitespace from both ends; an all-blank string becomes empty.
std::string Trim(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.pop_back();
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

// Reads at most `limit` bytes (64 KiB by default) and quietly cuts longer files. It returns
// nullopt only when the file cannot be opened, so an empty file gives an empty string.
std::optional<std::string> ReadText(const fs::path& path, std::size_t limit = 1u << 16) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text(limit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(limit));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// A sysfs attribute's trailing newline is trimmed away, and a missing file reads as an empty
// string.
std::string Attribute(const fs::path& path) {
    return Trim(ReadText(path).value_or(""));
}

// Returns the raw target, relative or absolute, or an empty string when the path is not a link or
// cannot be read.
std::string LinkTarget(const fs::path& path) {
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    return error ? std::string() : target.string();
}

// Gives the last component of the target, so a driver link ending in .../drivers/ch341 gives
// "ch341". It is empty when the path is not a link.
std::string LinkName(const fs::path& path) {
    return fs::path(LinkTarget(path)).filename().string();
}

// Any error, such as a broken link, gives an empty path, so callers treat empty as not found.
fs::path Canonical(const fs::path& path) {
    std::error_code error;
    fs::path canonical = fs::canonical(path, error);
    return error ? fs::path() : canonical;
}

// Sorting makes the results independent of directory order. A missing folder gives an empty list,
// and an error part-way keeps the entries already read.
std::vector<fs::path> Entries(const fs::path& folder) {
    std::vector<fs::path> entries;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    std::sort(entries.begin(), entries.end());
    return entries;
}

bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The whole string must parse. Input like "12a", an empty string or an out-of-range value gives
// the fallback (-1 by default), so callers read a negative result as failure.
int ToInt(const std::string& text, int fallback = -1) {
    int value = fallback;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// getline drops one trailing empty field. So "a:b:" gives two parts, while "a::b" gives three with
// an empty middle.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

// Follows the links of `path` the way the kernel would if `root` were "/".
std::string ResolveInRoot(const std::string& root, std::string path) {
    // Stops after 16 hops, so a link loop ends at the last path reached instead of hanging. A
    // relative target is joined to the link's folder: /dev/serial/by-id/x pointing to
    // ../../ttyUSB0 becomes /dev/ttyUSB0.
    for (int hop = 0; hop < 16; ++hop) {
        const std::string target = LinkTarget(UnderRoot(root, path));
        if (target.empty())
            break;
        path = target[0] == '/'
                   ? target
                   : (fs::path(path).parent_path() / target).lexically_normal().string();
    }
    return fs::path(path).lexically_normal().string();
}

// The kernel's log, one message a line, without the record header of /dev/kmsg.
std::vector<std::string> KernelLog(const std::string& root) {
    std::vector<std::string> lines;
    // Opened non-blocking, so reads stop with EAGAIN once the buffered records are drained,
    // instead of waiting for new ones.
    const int fd = ::open(UnderRoot(root, "/dev/kmsg").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return lines;  // reading the kernel log may need privileges; then it is left out
    std::string text;
    std::array<char, 8192> buffer{};
    while (text.size() < kKernelLogLimit) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(n));
            if (text.back() != '\n')
                text.push_back('\n');  // /dev/kmsg hands out one record per read
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;  // end of a file, or EAGAIN once /dev/kmsg has no more records
    }
    ::close(fd);
    // Records look like "6,1234,5678,-;message". The header is cut only when a comma comes before
    // the first semicolon, so lines without such a header stay whole.
    for (std::string& line : Split(text, '\n')) {
        if (line.empty() || line[0] == ' ')
            continue;  // continuation lines carry key=value pairs
        const auto semicolon = line.find(';');
        if (semicolon != std::string::npos && line.find(',') < semicolon)
            line.erase(0, semicolon + 1);
        lines.push_back(line);
    }
    return lines;
}

// Builds the usbfs node from busnum and devnum, each zero-padded to three digits. Bus 1, device 5
// gives /dev/bus/usb/001/005. The result is empty when either attribute is missing or not a
// number.
std::string UsbNodeOf(const fs::path& usbDevice) {
    const int bus = ToInt(Attribute(usbDevice / "busnum"));
    const int dev = ToInt(Attribute(usbDevice / "devnum"));
    if (bus < 0 || dev < 0)
        return {};
    char node[40];
    std::snprintf(node, sizeof node, "/dev/bus/usb/%03d/%03d", bus, dev);
    return node;
}

// The USB device a sysfs device folder sits under, and the interface on the way.
struct UsbPlace {
    fs::path device, interface;
};
// Walks up from `at` to the first folder that has idVendor, which is the USB device, and `below`
// is then its child on the way: the interface. It stops at sysRoot, so a tty that is not on USB
// yields nullopt. Both paths must be canonical for the length test to hold.
std::optional<UsbPlace> FindUsbDevice(const fs::path& sysRoot, fs::path at) {
    fs::path below;
    while (at.string().size() > sysRoot.string().size()) {
        if (fs::exists(at / "idVendor"))
            return UsbPlace{at, below};
        below = at;
        at = at.parent_path();
    }
    return std::nullopt;
}

// Keyed by the tty name the by-id link points to, such as ttyUSB0. When two links point to the
// same tty, emplace keeps the first one in sorted order.
std::map<std::string, std::string> ByIdNames(const std::string& root) {
    std::map<std::string, std::string> names;  // tty name -> by-id path
    for (const fs::path& entry : Entries(UnderRoot(root, "/dev/serial/by-id")))
        names.emplace(LinkName(entry), "/dev/serial/by-id/" + entry.filename().string());
    return names;
}

// devNumbers is the tty's "major:minor" from its dev attribute, which names udev's database file
// c<major>:<minor>.
bool IgnoredByModemManager(const std::string& root, const std::string& devNumbers) {
    if (devNumbers.empty())
        return false;
    const auto data = ReadText(UnderRoot(root, "/run/udev/data/c" + devNumbers));
    return data && data->find("E:ID_MM_DEVICE_IGNORE=1") != std::string::npos;
}

struct InspectedDevice {
    SerialDevice device;
    fs::path sysPath;  // the device folder behind the tty
    bool uartMissing = false;
};

// Each /sys/class/tty entry with a device link becomes one item. USB ttys take their IDs, strings,
// node and driver from the USB device and interface above them. Other ttys take the first real
// driver found while walking up. Items without a UART are kept here, and each caller drops them
// itself.
std::vector<InspectedDevice> Inspect(const std::string& root) {
    std::vector<InspectedDevice> found;
    const fs::path sysRoot = Canonical(UnderRoot(root, "/sys"));
    const auto byId = ByIdNames(root);
    for (const fs::path& tty : Entries(UnderRoot(root, "/sys/class/tty"))) {
        if (!fs::exists(tty / "device"))
            continue;  // consoles and pseudo-terminals have no device behind them
        InspectedDevice item;
        const std::string name = tty.filename().string();
        SerialDevice& d = item.device;
        d.path = "/dev/" + name;
        item.sysPath = Canonical(tty / "device");
        // The kernel keeps ttyS0-3 even where no UART answers; their type is 0 then.
        item.uartMissing = name.rfind("ttyS", 0) == 0 && Attribute(tty / "type") == "0";
        // The driver is read from the interface rather than the device, since a USB serial driver
        // binds to an interface.
        if (auto usb = FindUsbDevice(sysRoot, item.sysPath)) {
            d.usb = true;
            d.vendorId = Attribute(usb->device / "idVendor");
            d.productId = Attribute(usb->device / "idProduct");
            d.manufacturer = Attribute(usb->device / "manufacturer");
            d.product = Attribute(usb->device / "product");
            d.usbNode = UsbNodeOf(usb->device);
            d.driver = LinkName(usb->interface / "driver");
        } else {
            // Newer kernels put a generic serial-base "port" device between tty and UART driver.
            fs::path at = item.sysPath;
            // Skips the generic "port" and "ctrl" drivers and climbs at most three levels, never
            // above sysRoot. If no other driver turns up, the last link read stays, which may be
            // "port" or empty.
            for (int up = 0; up < 3 && at.string().size() > sysRoot.string().size(); ++up) {
                d.driver = LinkName(at / "driver");
                if (!d.driver.empty() && d.driver != "port" && d.driver != "ctrl")
                    break;
                at = at.parent_path();
            }
        }
        if (auto id = byId.find(name); id != byId.end())
            d.byId = id->second;
        d.ignoredByModemManager = IgnoredByModemManager(root, Attribute(tty / "dev"));
        found.push_back(std::move(item));
    }
    return found;
}

// Scans from newest to oldest. It returns the newest line that names the USB device (as " 1-2:" or
// " 1-2 ") and contains a telling word. Failing that, it returns the newest line that mentions the
// chip's driver at all, or else an empty string.
std::string LatestKernelLine(const std::vector<std::string>& log, const std::string& usbName,
                             const std::string& driver) {
    std::string fallback;
    for (auto line = log.rbegin(); line != log.rend(); ++line) {
        const bool aboutIt = line->find(" " + usbName + ":") != std::string::npos ||
                             line->find(" " + usbName + " ") != std::string::npos;
        const bool telling =
            std::any_of(kTellingWords.begin(), kTellingWords.end(),
                        [&](const char* w) { return line->find(w) != std::string::npos; });
        if (aboutIt && telling)
            return *line;
        if (fallback.empty() && !driver.empty() && line->find(driver) != std::string::npos)
            fallback = *line;
    }
    return fallback;
}

// Only USB devices whose IDs match a known cable chip are considered. Such a device counts as
// tty-less when no inspected tty's device folder lies below its own, including ttyS items dropped
// elsewhere. The kernel log is read once, and only if such a cable exists.
std::vector<TtylessCable> FindTtylessCables(const std::string& root,
                                            const std::vector<InspectedDevice>& devices) {
    std::vector<TtylessCable> cables;
    std::vector<std::string> log;
    bool logRead = false;
    for (const fs::path& entry : Entries(UnderRoot(root, "/sys/bus/usb/devices"))) {
        const std::string vendor = Attribute(entry / "idVendor");
        const std::string product = Attribute(entry / "idProduct");
        const auto chip = FindCableChip(vendor, product);
        if (!chip)
            continue;
        const fs::path place = Canonical(entry);
        // The trailing slash keeps device 1-1 from matching a tty that sits under 1-10.
        const bool hasTty = std::any_of(devices.begin(), devices.end(), [&](const auto& d) {
            return d.sysPath.string().rfind(place.string() + "/", 0) == 0;
        });
        if (hasTty)
            continue;
        TtylessCable cable{vendor, product, {}, UsbNodeOf(place), {}};
        for (const fs::path& sub : Entries(place)) {
            // Interface folders are named like 1-2:1.0. The first one in sorted order supplies the
            // driver, which is empty when none is bound.
            if (sub.filename().string().find(':') != std::string::npos) {
                cable.interfaceDriver = LinkName(sub / "driver");
                break;
            }
        }
        if (!logRead) {
            log = KernelLog(root);
            logRead = true;
        }
        cable.kernelSays = LatestKernelLine(log, entry.filename().string(), chip->driver);
        cables.push_back(std::move(cable));
    }
    return cables;
}

struct PasswdEntry {
    std::string name;
    unsigned uid = 0, gid = 0;
};
// Reads lines of the form name:pw:uid:gid. Lines with a non-numeric uid are skipped, and an
// unreadable gid becomes 0.
std::optional<PasswdEntry> FindUser(const std::string& root, unsigned uid) {
    std::istringstream passwd(ReadText(UnderRoot(root, "/etc/passwd")).value_or(""));
    for (std::string line; std::getline(passwd, line);) {
        const auto f = Split(line, ':');
        if (f.size() >= 4 && ToInt(f[2]) >= 0 && static_cast<unsigned>(ToInt(f[2])) == uid)
            return PasswdEntry{f[0], uid, static_cast<unsigned>(std::max(0, ToInt(f[3], 0)))};
    }
    return std::nullopt;
}

Identity ReadIdentity(const std::string& root) {
    Identity self;
    std::istringstream status(ReadText(UnderRoot(root, "/proc/self/status")).value_or(""));
    for (std::string line; std::getline(status, line);) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        unsigned real = 0, effective = 0;
        // Status lines list the real, effective, saved and filesystem IDs. The effective ID is
        // kept because it decides access to the port.
        if (key == "Uid:" && fields >> real >> effective)
            self.uid = effective;
        else if (key == "Gid:" && fields >> real >> effective)
            self.gid = effective;
        else if (key == "Groups:")
            for (unsigned g; fields >> g;)
                self.groups.push_back(g);
    }
    if (auto user = FindUser(root, self.uid)) {
        self.userName = user->name;
        self.loginGid = user->gid;
    }
    return self;
}

// Reads lines of the form name:pw:gid:members. Lines with fewer than three fields or a bad gid are
// skipped, and empty member names are dropped.
std::vector<Group> ReadGroups(const std::string& root) {
    std::vector<Group> groups;
    std::istringstream in(ReadText(UnderRoot(root, "/etc/group")).value_or(""));
    for (std::string line; std::getline(in, line);) {
        const auto f = Split(line, ':');
        if (f.size() < 3 || ToInt(f[2]) < 0)
            continue;
        Group g{f[0], static_cast<unsigned>(ToInt(f[2])), {}};
        if (f.size() > 3)
            for (const std::string& m : Split(f[3], ','))
                if (!m.empty())
                    g.members.push_back(m);
        groups.push_back(std::move(g));
    }
    return groups;
}

struct ProcessView {
    Process process;
    std::vector<std::string> openFiles;
};

// Collects every numeric /proc folder with its comm name and the targets of its fd links. An fd
// folder that cannot be read leaves an empty list.
std::vector<ProcessView> ReadProcesses(const std::string& root, int ownPid) {
    std::vector<ProcessView> processes;
    for (const fs::path& dir : Entries(UnderRoot(root, "/proc"))) {
        const std::string pid = dir.filename().string();
        // Leaves out this process, so the doctor's own descriptors never count as a holder.
        if (!IsNumber(pid) || ToInt(pid) == ownPid)
            continue;
        ProcessView view{{ToInt(pid), Attribute(dir / "comm")}, {}};
        // Other users' descriptors are closed to an ordinary user; their locks still show.
        for (const fs::path& fd : Entries(dir / "fd"))
            view.openFiles.push_back(LinkTarget(fd));
        processes.push_back(std::move(view));
    }
    return processes;
}

std::string NameOf(const std::vector<ProcessView>& processes, int pid) {
    for (const auto& p : processes)
        if (p.process.pid == pid)
            return p.process.name;
    return {};
}

// Keeps holders unique by pid, so a process that both has the node open and locks it is listed
// once.
void AddHolder(std::vector<Process>& holders, Process p) {
    for (const Process& h : holders)
        if (h.pid == p.pid)
            return;
    holders.push_back(std::move(p));
}

// Access control list entries of the node (named users and groups, and the mask).
void ReadAcl(const std::string& file, PortNode& node) {
    std::array<std::uint8_t, 4096> blob{};
    const ssize_t size =
        ::getxattr(file.c_str(), "system.posix_acl_access", blob.data(), blob.size());
    if (size < 4)
        return;
    constexpr std::uint16_t kUser = 0x02, kOwningGroup = 0x04, kGroup = 0x08, kMask = 0x10;
    // The xattr holds a 4-byte header followed by 8-byte entries, each a little-endian 16-bit tag,
    // 16-bit permission and 32-bit id. A failed call or fewer than 4 bytes leaves the ACL empty.
    for (std::size_t at = 4; at + 8 <= static_cast<std::size_t>(size); at += 8) {
        const std::uint16_t tag = static_cast<std::uint16_t>(blob[at] | blob[at + 1] << 8);
        const unsigned perm = blob[at + 2] | blob[at + 3] << 8;
        const unsigned id = blob[at + 4] | blob[at + 5] << 8 | blob[at + 6] << 16 |
                            static_cast<unsigned>(blob[at + 7]) << 24;
        // Read is 4 and write is 2, so only a permission with both bits counts as read-write.
        const bool rw = (perm & 6u) == 6u;
        if (tag == kUser)
            node.acl.push_back({AclEntry::Kind::User, id, rw});
        else if (tag == kGroup)
            node.acl.push_back({AclEntry::Kind::Group, id, rw});
        else if (tag == kMask)
            node.aclMask = perm;
        else if (tag == kOwningGroup)
            node.aclOwningGroup = perm;
    }
}

PortNode InspectPort(const std::string& root, const std::string& port,
                     const std::vector<ProcessView>& processes) {
    PortNode node;
    node.name = port;
    // The port name goes through TComm::DevicePath, then its links are followed inside root, so
    // node.path is the final device path.
    node.path = ResolveInRoot(root, TComm::DevicePath(port));
    const std::string file = UnderRoot(root, node.path);
    struct stat st {};
    // A missing node returns with exists false and no other facts filled in.
    if (::stat(file.c_str(), &st) != 0)
        return node;
    node.exists = true;
    node.uid = st.st_uid;
    node.gid = st.st_gid;
    // Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    node.mode = st.st_mode & 07777;
    if (auto owner = FindUser(root, node.uid))
        node.ownerName = owner->name;
    ReadAcl(file, node);
    // The far end of a pseudo-terminal (a radio simulator) keeps it open by design.
    const bool pseudoTerminal = node.path.rfind("/dev/pts/", 0) == 0;
    for (const auto& p : processes)
        if (!pseudoTerminal &&
            std::find(p.openFiles.begin(), p.openFiles.end(), node.path) != p.openFiles.end())
            AddHolder(node.holders, p.process);
    // Locks show the holder's PID even where its descriptors are closed to us.
    char place[64];
    // /proc/locks names a file as hexadecimal major:minor followed by the inode, so this string
    // matches the node's own lock lines.
    std::snprintf(place, sizeof place, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    std::istringstream locks(ReadText(UnderRoot(root, "/proc/locks")).value_or(""));
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string w; fields >> w;)
            f.push_back(w);
        // The fields are index, class, type, access, pid and device with inode. Lines with "->" in
        // the second field are blocked waiters, not holders, so they are skipped.
        if (f.size() >= 6 && f[1] != "->" && f[5] == place && ToInt(f[4]) > 0)
            AddHolder(node.holders, {ToInt(f[4]), NameOf(processes, ToInt(f[4]))});
    }
    std::set<std::string> seen;
    const std::string lockName = "LCK.." + fs::path(node.path).filename().string();
    // Both folders may be the same place through a link. Canonical paths in `seen` keep one lock
    // file from being listed twice, and a missing lock file is skipped.
    for (const char* folder : {"/var/lock", "/run/lock"}) {
        const fs::path lock = fs::path(UnderRoot(root, folder)) / lockName;
        const fs::path canonical = Canonical(lock);
        if (canonical.empty() || !seen.insert(canonical.string()).second)
            continue;
        const std::string text = ReadText(lock).value_or("");
        // Lock files usually hold the PID as text. A 4-byte file that does not parse is read as a
        // raw int in host byte order.
        int pid = ToInt(Trim(text));
        if (pid < 0 && text.size() == 4)  // the old binary form
            std::memcpy(&pid, text.data(), 4);
        PortNode::LockFile entry{std::string(folder) + "/" + lockName, pid, false, {}};
        // A lock is alive only when a /proc folder exists for its PID. holderName is empty when
        // that PID was not among the processes read.
        entry.alive = pid > 0 && fs::exists(UnderRoot(root, "/proc/" + std::to_string(pid)));
        entry.holderName = NameOf(processes, pid);
        node.lockFiles.push_back(entry);
    }
    return node;
}

// For example, "0403" gives "403" and "0000" gives "0", to match IDs written without leading
// zeros.
std::string IdWithoutZeros(const std::string& hex) {
    const auto start = hex.find_first_not_of('0');
    return start == std::string::npos ? "0" : hex.substr(start);
}

// A rule names a cable in either of two forms: a vendor/product/ pair without leading zeros, such
// as 403/6001/, or a single line quoting both full IDs.
bool RuleNames(const std::string& rules, const std::string& vendor, const std::string& product) {
    if (rules.find(IdWithoutZeros(vendor) + "/" + IdWithoutZeros(product) + "/") !=
        std::string::npos)
        return true;
    for (const std::string& line : Split(rules, '\n'))
        if (line.find("\"" + vendor + "\"") != std::string::npos &&
            line.find("\"" + product + "\"") != std::string::npos)
            return true;
    return false;
}

// The brltty rule files udev reads (one masked by an empty file or /dev/null in /etc is not),
// with the present cables each names.
std::vector<BrlttyRule> FindBrlttyRules(
    const std::string& root, const std::vector<std::pair<std::string, std::string>>& ids) {
    std::vector<BrlttyRule> rules;
    std::set<std::string> names;
    // Folders are walked in precedence order, so a file in /etc/udev/rules.d hides a packaged file
    // of the same name. An empty file or /dev/null reads as no text, names no cable, and so drops
    // out.
    for (const char* folder : kRuleFolders) {
        for (const fs::path& file : Entries(UnderRoot(root, folder))) {
            const std::string name = file.filename().string();
            if (name.find("brltty") == std::string::npos || !names.insert(name).second)
                continue;  // the first folder in udev's order wins
            BrlttyRule rule{std::string(folder) + "/" + name, {}};
            const std::string text = ReadText(file, 1u << 20).value_or("");
            for (const auto& [vendor, product] : ids)
                if (RuleNames(text, vendor, product))
                    rule.ids.push_back(vendor + ":" + product);
            if (!rule.ids.empty())
                rules.push_back(std::move(rule));
        }
    }
    return rules;
}

}  // namespace

// Runs the same inspection as GatherMachineFacts and drops ttyS ports with no UART behind them.
std::vector<SerialDevice> InspectSerialDevices(const std::string& root) {
    std::vector<SerialDevice> devices;
    for (auto& item : Inspect(root))
        if (!item.uartMissing)
            devices.push_back(std::move(item.device));
    return devices;
}

MachineFacts GatherMachineFacts(const std::string& root, const std::string& port) {
    MachineFacts facts;
    // Inspect runs once. Its full result, including ttyS items without a UART, feeds the tty-less
    // cable search, while only real devices go into the list.
    const auto inspected = Inspect(root);
    for (const auto& item : inspected)
        if (!item.uartMissing)
            facts.devices.push_back(item.device);
    facts.ttylessCables = FindTtylessCables(root, inspected);
    facts.self = ReadIdentity(root);
    facts.groups = ReadGroups(root);
    // /proc/self is a link whose target is this process's PID. If the link cannot be read, -1
    // excludes no process.
    const int ownPid = ToInt(LinkTarget(UnderRoot(root, "/proc/self")));
    const auto processes = ReadProcesses(root, ownPid);
    // Processes are read once and reused for ModemManager, brltty and each port's holders.
    for (const auto& p : processes) {
        if (p.process.name == "ModemManager")
            facts.modemManagerRunning = true;
        // Matches any process name that begins with "brltty".
        if (p.process.name.rfind("brltty", 0) != 0)
            continue;
        facts.brltty.push_back(p.process);
        // A brltty process holds a tty-less cable when one of its open files is that cable's usbfs
        // node.
        for (const auto& cable : facts.ttylessCables)
            if (!cable.usbNode.empty() && std::find(p.openFiles.begin(), p.openFiles.end(),
                                                    cable.usbNode) != p.openFiles.end())
                AddHolder(facts.brlttyUsbHolders, p.process);
    }
    // Collects the IDs of every USB tty and every tty-less cable, so only rules that name a
    // present cable are kept.
    std::vector<std::pair<std::string, std::string>> ids;
    for (const auto& d : facts.devices)
        if (d.usb)
            ids.emplace_back(d.vendorId, d.productId);
    for (const auto& c : facts.ttylessCables)
        ids.emplace_back(c.vendorId, c.productId);
    facts.brlttyRules = FindBrlttyRules(root, ids);
    for (const char* folder : kRuleFolders)
        if (fs::exists(fs::path(UnderRoot(root, folder)) / kDeviceRule))
            facts.deviceRuleInstalled = true;
    // A named port is inspected alone. When no port is named, every device that passed the UART
    // check is inspected.
    if (!port.empty())
        facts.ports.push_back(InspectPort(root, port, processes));
    for (const auto& d : facts.devices)
        if (port.empty())
            facts.ports.push_back(InspectPort(root, d.path, processes));
    return facts;
}

}  // namespace fw::doctor
