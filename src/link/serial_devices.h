#pragma once
// The serial devices the system lists: every entry of /sys/class/tty that has a `device` link
// (a real port, not a virtual console), as /dev/NAME, sorted ignoring case.
// On Windows: the ports the system lists under HARDWARE\DEVICEMAP\SERIALCOMM ("COM3"), sorted
// the same way; `sysRoot` is not used there.

#include <optional>
#include <string>
#include <vector>

namespace fw {

inline constexpr char kSysClassTty[] = "/sys/class/tty";

// nullopt when the folder cannot be read; an empty list when it lists no port.
std::optional<std::vector<std::string>> ListSerialDevices(
    const std::string& sysRoot = kSysClassTty);

// Alphabetical, ignoring case ("/dev/ttyS10" before "/dev/ttyS2").
void SortIgnoringCase(std::vector<std::string>& names);

}  // namespace fw
