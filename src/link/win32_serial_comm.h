#pragma once
// Windows only: the system's list of serial ports (the key SERIALCOMM under
// HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP), whose values name the driver's device
// ("\Device\Serial0" for a port on the board, "\Device\VCP0", "\Device\Silabser0" ... for USB
// adapters) and hold the port's name ("COM3").

#include <optional>
#include <string>
#include <vector>

namespace fw::win32 {

struct SerialCommEntry {
    std::string port;    // "COM3"
    std::string device;  // "\Device\Serial0"
};

// nullopt when the list cannot be read; empty when the system has no serial port.
std::optional<std::vector<SerialCommEntry>> SerialCommEntries();

}  // namespace fw::win32
