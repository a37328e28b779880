/*
 * Lists the entries of sysRoot that contain a `device` entry, as /dev/NAME, sorted ignoring case.
 * A folder that cannot be opened, or an error while stepping through it, yields nullopt instead of
 * a partial list.
 */
#include "link/serial_devices.h"

#include <filesystem>
#include <system_error>

namespace fw {

std::optional<std::vector<std::string>> ListSerialDevices(const std::string& sysRoot) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator it(sysRoot, error);
    if (error)
        return std::nullopt;
    std::vector<std::string> names;
    for (const fs::directory_iterator end; it != end; it.increment(error)) {
        if (error)
            return std::nullopt;
        // A separate error code means a failed check skips the entry rather than ending the
        // listing.
        std::error_code linkError;
        // Virtual consoles and pseudo-terminals have no device behind them.
        if (fs::exists(it->path() / "device", linkError))
            names.push_back("/dev/" + it->path().filename().string());
    }
    if (error)
        return std::nullopt;
    SortIgnoringCase(names);
    return names;
}

}  // namespace fw
