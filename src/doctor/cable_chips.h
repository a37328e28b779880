#pragma once
// The USB serial chips that programming cables are built on, with the kernel driver that gives
// each its tty. Used to name a cable and to tell which driver a tty-less cable is missing.

#include <optional>
#include <string>

namespace fw::doctor {

struct CableChip {
    const char* vendorId;  // four lower-case hex digits, as sysfs shows them
    const char* productId;
    const char* name;    // "CH340"
    const char* driver;  // kernel module: "ch341"
};

std::optional<CableChip> FindCableChip(const std::string& vendorId, const std::string& productId);

}  // namespace fw::doctor
