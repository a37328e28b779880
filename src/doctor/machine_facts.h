#pragma once
// What the serial doctor knows about the machine: its serial devices, the USB cables without a
// tty, who this process is, which processes and lock files hold a port, what udev and the kernel
// say. Everything is read below one root folder ("/" on a running system), so that tests can
// stand a fake tree in for /sys, /proc, /dev, /etc and /run.
//
// Gathering is platform code (machine_facts_posix.cpp reads the Linux kernel's sysfs and procfs);
// what follows from the facts is not (serial_doctor.cpp).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fw::doctor {

struct SerialDevice {
    std::string path;  // "/dev/ttyUSB0"
    bool usb = false;
    std::string vendorId, productId;     // "1a86", "7523" (USB only)
    std::string driver;                  // bound kernel driver: "ch341", "cdc_acm", "serial"
    std::string manufacturer, product;   // the USB strings, when the device has them
    std::string byId;                    // "/dev/serial/by-id/usb-..." or empty
    std::string usbNode;                 // "/dev/bus/usb/001/005" (USB only)
    bool ignoredByModemManager = false;  // udev set ID_MM_DEVICE_IGNORE for it
};

// A USB device with a known cable chip that has no tty.
struct TtylessCable {
    std::string vendorId, productId;
    std::string interfaceDriver;  // empty: no driver bound; "usbfs": a program claimed it
    std::string usbNode;
    std::string kernelSays;  // the latest kernel log line about it, if any
};

struct Process {
    int pid = 0;
    std::string name;
};

struct AclEntry {
    enum class Kind { User, Group } kind;
    unsigned id;
    bool readWrite;
};

// The device node a port name stands for.
struct PortNode {
    std::string name;  // as given: "COM1", "/dev/serial/by-id/..."
    std::string path;  // after following links: "/dev/ttyUSB0"
    bool exists = false;
    unsigned uid = 0, gid = 0, mode = 0;
    std::string ownerName;                   // from the user database; empty when unknown
    std::optional<unsigned> aclMask;         // the ACL's mask entry, when it has named entries
    std::optional<unsigned> aclOwningGroup;  // the ACL's entry for the owning group
    std::vector<AclEntry> acl;               // named users and groups only
    std::vector<Process> holders;            // processes with it open, or a lock on it
    struct LockFile {
        std::string path;
        int pid = 0;
        bool alive = false;
        std::string holderName;
    };
    std::vector<LockFile> lockFiles;
};

struct Identity {
    unsigned uid = 0, gid = 0;
    std::vector<unsigned> groups;  // the groups this process has now
    std::string userName;          // from the user database; empty when unknown
    unsigned loginGid = 0;         // the user's primary group in the user database
};

struct Group {
    std::string name;
    unsigned gid = 0;
    std::vector<std::string> members;
};

struct BrlttyRule {
    std::string path;              // the rule file
    std::vector<std::string> ids;  // "1a86:7523" of the present cables it names
};

struct MachineFacts {
    std::vector<SerialDevice> devices;
    std::vector<TtylessCable> ttylessCables;
    Identity self;
    std::vector<Group> groups;
    std::vector<Process> brltty;            // running brltty processes
    std::vector<Process> brlttyUsbHolders;  // ... that hold a tty-less cable's USB node
    std::vector<BrlttyRule> brlttyRules;
    bool modemManagerRunning = false;
    bool deviceRuleInstalled = false;  // 70-freqwriter.rules in a udev rules folder
    std::vector<PortNode> ports;       // the port named, or else every device
    // Whether owners and modes, the processes holding a port, brltty and ModemManager were
    // looked at; Windows tells only its list of ports and whether a port is there.
    bool unixDetails = true;
};

// Reads the facts below `root`; `port` (a device path or COMn) empty: every serial device.
MachineFacts GatherMachineFacts(const std::string& root, const std::string& port);

// The serial devices only, for the port dialog: those /sys/class/tty lists, with what is behind
// each.
std::vector<SerialDevice> InspectSerialDevices(const std::string& root);

// `path` (absolute) below `root`.
std::string UnderRoot(const std::string& root, const std::string& path);

}  // namespace fw::doctor
