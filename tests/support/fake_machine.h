#pragma once
// A machine's /sys, /proc, /dev, /etc and /run below a test folder, as the serial doctor and the
// port dialog read them: USB cables with or without a tty, built-in ports, device nodes, this
// process's identity, other processes, lock files, udev rules and the kernel log.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fw::test {

struct FakeCable {
    std::string usbName = "1-1";  // the USB device's sysfs name
    std::string vendorId = "1a86", productId = "7523";
    std::string manufacturer, product;
    std::string tty = "ttyUSB0";            // empty: no tty
    std::string interfaceDriver = "ch341";  // empty: none bound; "usbfs": claimed by a program
    std::string byId;                       // the /dev/serial/by-id name, empty: none
    int busnum = 1, devnum = 2;
    int minor = 0;  // of the tty's device number 188:minor
};

class FakeMachine {
  public:
    explicit FakeMachine(std::filesystem::path root);
    const std::string& Root() const { return root_; }

    void AddCable(const FakeCable& cable);
    // A built-in port; `uart` false for one the kernel keeps without hardware.
    void AddBuiltinPort(const std::string& tty, bool uart);
    // A device node owned by this test process, with `mode`.
    void AddNode(const std::string& devPath, unsigned mode);
    // Named so that the node's real owner reads as "root" and its real group as `groupName`.
    void NameNodeOwners(const std::string& groupName, const std::vector<std::string>& members);
    // This process: "alice", distinct from the node's owner, with the node's group or not.
    void SetSelf(bool hasNodeGroup);
    uid_t SelfUid() const;
    void AddProcess(int pid, const std::string& name, const std::vector<std::string>& openFiles);
    void AddLock(int pid, const std::string& nodePath);  // a line of /proc/locks on the node
    void AddLockFile(const std::string& folder, const std::string& tty, int pid);
    void AddFile(const std::string& path, const std::string& text);
    void AddKernelLog(const std::vector<std::string>& lines);

  private:
    void Link(const std::string& link, const std::string& target, bool makeTarget = true);

    std::string root_;
};

}  // namespace fw::test
