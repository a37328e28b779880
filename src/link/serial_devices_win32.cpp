// The serial ports Windows lists: the values of HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM
// name a driver each and hold the port's name ("COM3"), read only.
#include <windows.h>

#include "link/serial_devices.h"
#include "link/win32_serial_comm.h"
#include "store/win32_files.h"

namespace fw {

std::optional<std::vector<win32::SerialCommEntry>> win32::SerialCommEntries() {
    HKEY key = nullptr;
    const LSTATUS opened = RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0,
                                         KEY_READ, &key);
    // No key: the system has no serial port at all.
    if (opened == ERROR_FILE_NOT_FOUND)
        return std::vector<SerialCommEntry>{};
    if (opened != ERROR_SUCCESS)
        return std::nullopt;
    std::vector<SerialCommEntry> entries;
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[256];
        DWORD valueNameLength = 256;
        wchar_t data[256] = {};
        DWORD dataSize = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        const LSTATUS status = RegEnumValueW(key, index, valueName, &valueNameLength, nullptr,
                                             &type, reinterpret_cast<BYTE*>(data), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status == ERROR_SUCCESS && type == REG_SZ)
            entries.push_back({Narrow(data), Narrow(std::wstring_view(valueName, valueNameLength))});
    }
    RegCloseKey(key);
    return entries;
}

std::optional<std::vector<std::string>> ListSerialDevices(const std::string&) {
    const auto entries = win32::SerialCommEntries();
    if (!entries)
        return std::nullopt;
    std::vector<std::string> names;
    for (const win32::SerialCommEntry& entry : *entries)
        names.push_back(entry.port);
    SortIgnoringCase(names);
    return names;
}

}  // namespace fw
