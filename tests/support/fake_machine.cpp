/*
 * Builds a miniature Linux tree under a test folder from plain files, folders and symbolic links.
 * Every path argument is an absolute path inside the fake machine, joined to root_ by string
 * concatenation. The constructor lays down the top folders and a /proc/self/status for user 0.
 * Cables, built-in ports, nodes, identities, processes, locks and the kernel log can then be added
 * in any order, and a later call replaces any file an earlier one wrote at the same path.
 */
#include "support/fake_machine.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fstream>

namespace fw::test {
namespace fs = std::filesystem;

namespace {
// Each cable's device folder goes under this one bus folder, named by the cable's usbName.
constexpr const char* kUsbBus = "/sys/devices/pci0000:00/0000:00:14.0/usb1";
}

FakeMachine::FakeMachine(fs::path root) : root_(root.string()) {
    for (const char* dir : {"/sys/class/tty", "/sys/bus/usb/devices", "/proc/self", "/dev", "/etc",
                            "/run/lock", "/var"})
        fs::create_directories(root_ + dir);
    // The default identity has every uid and gid field 0 and no extra groups; SetSelf replaces it.
    AddFile("/proc/self/status",
            "Name:\tfreqwriter\nUid:\t0\t0\t0\t0\nGid:\t0\t0\t0\t0\nGroups:\t\n");
}

void FakeMachine::AddFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(root_ + path).parent_path());
    // The stream truncates, so a second call replaces the file's text.
    std::ofstream(root_ + path, std::ios::binary) << text;
}

void FakeMachine::Link(const std::string& link, const std::string& target, bool makeTarget) {
    const fs::path at = root_ + link;
    // Returning early when the link exists lets several cables or ports share a driver link
    // without create_symlink failing.
    if (fs::is_symlink(at))
        return;
    fs::create_directories(at.parent_path());
    if (makeTarget)
        fs::create_directories(root_ + target);
    // The target is stored relative to the link's folder, as sysfs links are, so following it
    // stays inside the tree. For example, /sys/class/tty/ttyUSB0 gets a target that starts with
    // ../../devices/.
    fs::create_symlink(fs::path(root_ + target).lexically_relative(at.parent_path()), at);
}

void FakeMachine::AddCable(const FakeCable& c) {
    const std::string device = std::string(kUsbBus) + "/" + c.usbName;
    // The interface folder is the device name plus ":1.0", for example 1-1:1.0 with the default
    // usbName.
    const std::string interface = device + "/" + c.usbName + ":1.0";
    AddFile(device + "/idVendor", c.vendorId + "\n");
    AddFile(device + "/idProduct", c.productId + "\n");
    AddFile(device + "/busnum", std::to_string(c.busnum) + "\n");
    AddFile(device + "/devnum", std::to_string(c.devnum) + "\n");
    if (!c.manufacturer.empty())
        AddFile(device + "/manufacturer", c.manufacturer + "\n");
    if (!c.product.empty())
        AddFile(device + "/product", c.product + "\n");
    fs::create_directories(root_ + interface);
    if (!c.interfaceDriver.empty())
        Link(interface + "/driver", "/sys/bus/usb/drivers/" + c.interfaceDriver);
    Link("/sys/bus/usb/devices/" + c.usbName, device);
    if (c.tty.empty())
        return;
    const std::string port = interface + "/" + c.tty;
    const std::string classDir = port + "/tty/" + c.tty;
    // With the defaults, dev reads 188:0.
    AddFile(classDir + "/dev", "188:" + std::to_string(c.minor) + "\n");
    Link(classDir + "/device", port);
    Link("/sys/class/tty/" + c.tty, classDir);
    if (!c.byId.empty())
        Link("/dev/serial/by-id/" + c.byId, "/dev/" + c.tty, false);
}

void FakeMachine::AddBuiltinPort(const std::string& tty, bool uart) {
    const std::string device = "/sys/devices/platform/serial8250";
    const std::string classDir = device + "/tty/" + tty;
    // The type file reads 4 for a port with hardware and 0 otherwise.
    AddFile(classDir + "/type", uart ? "4\n" : "0\n");
    Link(device + "/driver", "/sys/bus/platform/drivers/serial8250");
    Link(classDir + "/device", device);
    Link("/sys/class/tty/" + tty, classDir);
}

void FakeMachine::AddNode(const std::string& devPath, unsigned mode) {
    AddFile(devPath, "");
    ::chmod((root_ + devPath).c_str(), mode);
}

void FakeMachine::NameNodeOwners(const std::string& groupName,
                                 const std::vector<std::string>& members) {
    std::string list;
    for (const auto& m : members)
        list += (list.empty() ? "" : ",") + m;
    // passwd maps the effective uid to root and SelfUid to alice. The group file gives groupName
    // the effective gid and the comma-joined members.
    AddFile("/etc/passwd", "root:x:" + std::to_string(geteuid()) + ":" + std::to_string(getegid()) +
                               "::/root:/bin/sh\nalice:x:" + std::to_string(SelfUid()) + ":" +
                               std::to_string(SelfUid()) + "::/home/alice:/bin/sh\n");
    AddFile("/etc/group", groupName + ":x:" + std::to_string(getegid()) + ":" + list +
                              "\nalice:x:" + std::to_string(SelfUid()) + ":\n");
}

uid_t FakeMachine::SelfUid() const {
    // This uid is 5000 above the effective one, so it differs from the owner of the nodes this
    // process creates.
    return geteuid() + 5000;
}

void FakeMachine::SetSelf(bool hasNodeGroup) {
    const std::string self = std::to_string(SelfUid());
    // All four uid and gid fields become SelfUid. Groups lists SelfUid and, when asked, the
    // effective gid that NameNodeOwners gave the node group.
    AddFile("/proc/self/status", "Name:\tfreqwriter\nUid:\t" + self + "\t" + self + "\t" + self +
                                     "\t" + self + "\nGid:\t" + self + "\t" + self + "\t" + self +
                                     "\t" + self + "\nGroups:\t" + self +
                                     (hasNodeGroup ? " " + std::to_string(getegid()) : "") + "\n");
}

void FakeMachine::AddProcess(int pid, const std::string& name,
                             const std::vector<std::string>& openFiles) {
    const std::string dir = "/proc/" + std::to_string(pid);
    AddFile(dir + "/comm", name + "\n");
    fs::create_directories(root_ + dir + "/fd");
    int fd = 3;
    // Descriptors are numbered from 3 upward. Link targets are written as given, not placed under
    // root_.
    for (const std::string& file : openFiles)
        fs::create_symlink(file, root_ + dir + "/fd/" + std::to_string(fd++));
}

void FakeMachine::AddLock(int pid, const std::string& nodePath) {
    struct stat st {};
    ::stat((root_ + nodePath).c_str(), &st);
    char line[160];
    // Each line names the pid and the node's device as hex major:minor plus its inode, taken from
    // stat. AddFile replaces /proc/locks, so only the latest lock is kept.
    std::snprintf(line, sizeof line, "1: FLOCK  ADVISORY  WRITE %d %02x:%02x:%llu 0 EOF\n", pid,
                  major(st.st_dev), minor(st.st_dev), static_cast<unsigned long long>(st.st_ino));
    AddFile("/proc/locks", line);
}

void FakeMachine::AddLockFile(const std::string& folder, const std::string& tty, int pid) {
    char text[16];
    // The pid is right-aligned in ten columns and followed by a newline; pid 42 gives eight
    // spaces, then 42.
    std::snprintf(text, sizeof text, "%10d\n", pid);
    AddFile(folder + "/LCK.." + tty, text);
}

void FakeMachine::AddKernelLog(const std::vector<std::string>& lines) {
    std::string text;
    int sequence = 100;
    for (const auto& line : lines)
        text += "6," + std::to_string(sequence++) + ",5000000,-;" + line + "\n";
    AddFile("/dev/kmsg", text);
}

}  // namespace fw::test
