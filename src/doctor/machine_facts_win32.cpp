// What Windows tells the doctor: the COM ports of the system's list, the driver device behind
// each, and whether a named port is there. Owners, modes, the processes holding a port, brltty
// and ModemManager are Linux matters; the probe says whether the port opens and who answers.
#include <windows.h>

#include <algorithm>
#include <cctype>

#include "doctor/machine_facts.h"
#include "link/serial_port.h"
#include "link/win32_serial_comm.h"
#include "store/win32_files.h"

namespace fw::doctor {
namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A port on the board is served by the system's own serial driver.
SerialDevice DeviceOf(const win32::SerialCommEntry& entry) {
    SerialDevice device;
    device.path = entry.port;
    device.driver = entry.device;
    device.usb = Upper(entry.device).rfind("\\DEVICE\\SERIAL", 0) != 0;
    return device;
}

PortNode InspectPort(const std::vector<SerialDevice>& devices, const std::string& port) {
    PortNode node;
    node.name = port;
    node.path = port.rfind("\\\\.\\", 0) == 0 ? port.substr(4) : port;
    node.exists = std::any_of(devices.begin(), devices.end(), [&](const SerialDevice& d) {
        return Upper(d.path) == Upper(node.path);
    });
    if (!node.exists) {
        // A port mapped onto another device is missing from the list; opening it tells. One
        // that another program holds is there too.
        win32::Handle handle(CreateFileW(win32::Widen(TComm::DevicePath(node.path)).c_str(),
                                         GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                         0, nullptr));
        node.exists = handle.valid() || GetLastError() == ERROR_ACCESS_DENIED;
    }
    return node;
}

}  // namespace

std::vector<SerialDevice> InspectSerialDevices(const std::string&) {
    std::vector<SerialDevice> devices;
    for (const win32::SerialCommEntry& entry :
         win32::SerialCommEntries().value_or(std::vector<win32::SerialCommEntry>{}))
        devices.push_back(DeviceOf(entry));
    std::sort(devices.begin(), devices.end(), [](const SerialDevice& a, const SerialDevice& b) {
        return Upper(a.path) < Upper(b.path);
    });
    return devices;
}

MachineFacts GatherMachineFacts(const std::string& root, const std::string& port) {
    MachineFacts facts;
    facts.unixDetails = false;
    facts.devices = InspectSerialDevices(root);
    if (!port.empty())
        facts.ports.push_back(InspectPort(facts.devices, port));
    for (const SerialDevice& d : facts.devices)
        if (port.empty())
            facts.ports.push_back(InspectPort(facts.devices, d.path));
    return facts;
}

}  // namespace fw::doctor
