// The station's dealings with the system on Windows: the log through the wide-character calls,
// the COM ports of the system's list. Windows has no by-id names, and a COM port has one name.
#include <algorithm>
#include <cctype>

#include "cli/fleet_station.h"
#include "link/serial_devices.h"
#include "link/serial_port.h"
#include "store/win32_files.h"

namespace fw::cli {
namespace {

// Opens the log for appending, creating it if missing; every write then lands at its end.
win32::Handle OpenLog(const std::string& path) {
    return win32::Handle(CreateFileW(win32::Widen(path).c_str(), FILE_APPEND_DATA,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
}

// "com5" and "\\.\COM5" are the port "COM5".
std::string PortName(const std::string& port) {
    std::string name = port.rfind("\\\\.\\", 0) == 0 ? port.substr(4) : port;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

}  // namespace

bool PortExists(const std::string& port) {
    const auto listed = ListSerialDevices();
    if (listed && std::find(listed->begin(), listed->end(), PortName(port)) != listed->end())
        return true;
    // A port mapped onto another device is missing from the list; opening it tells. A port
    // that another program holds exists too.
    win32::Handle handle(CreateFileW(win32::Widen(TComm::DevicePath(PortName(port))).c_str(),
                                     GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                                     nullptr));
    return handle.valid() || GetLastError() == ERROR_ACCESS_DENIED;
}

std::string CheckLogWritable(const std::string& path) {
    win32::Handle log = OpenLog(path);
    return log.valid() ? std::string() : win32::ErrorText(GetLastError());
}

std::string AppendLogLine(const std::string& path, const std::string& line) {
    win32::Handle log = OpenLog(path);
    if (!log.valid())
        return win32::ErrorText(GetLastError());
    const std::string whole = line + "\n";
    DWORD written = 0;
    if (!WriteFile(log.get(), whole.data(), static_cast<DWORD>(whole.size()), &written, nullptr))
        return win32::ErrorText(GetLastError());
    if (written != whole.size())
        return "the disk is full";
    if (!FlushFileBuffers(log.get()))
        return win32::ErrorText(GetLastError());
    return {};
}

std::string SameDevicePair(const std::vector<std::string>& ports) {
    for (std::size_t i = 0; i < ports.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (PortName(ports[i]) == PortName(ports[j]))
                return ports[j] + " and " + ports[i];
        }
    }
    return {};
}

std::string ByIdName(const std::string&, const std::string&) {
    return {};
}

// The system's list does not tell a USB adapter from a built-in port: every listed port.
std::vector<std::string> UsbSerialPorts(const std::string&) {
    return ListSerialDevices().value_or(std::vector<std::string>{});
}

}  // namespace fw::cli
