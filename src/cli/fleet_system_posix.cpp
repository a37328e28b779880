// The station's dealings with the system on Linux: the log, the device nodes, the USB serial
// devices present.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "cli/fleet_station.h"
#include "link/serial_devices.h"

namespace fw::cli {

namespace fs = std::filesystem;

// stat follows links, so a by-id name counts only while the device it leads to is present; any
// failure of stat reads as no port.
bool PortExists(const std::string& port) {
    struct stat st{};
    return ::stat(port.c_str(), &st) == 0;
}

std::string CheckLogWritable(const std::string& path) {
    // O_CREAT makes a missing log here, so the check can leave an empty file behind; it writes
    // nothing and closes at once.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::strerror(errno);
    }
    ::close(fd);
    return {};
}

std::string AppendLogLine(const std::string& path, const std::string& line) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::strerror(errno);
    }
    // Line and newline go out in one write, and O_APPEND puts each write at the end of the file.
    const std::string whole = line + "\n";
    std::string error;
    const ssize_t n = ::write(fd, whole.data(), whole.size());
    if (n != static_cast<ssize_t>(whole.size())) {
        // A short write that set no errno means the space ran out part way through the line.
        error = n < 0 ? std::strerror(errno) : "the disk is full";
    } else if (::fsync(fd) != 0 && errno != EINVAL) {
        error = std::strerror(errno);
    }
    ::close(fd);
    return error;
}

std::string SameDevicePair(const std::vector<std::string>& ports) {
    std::vector<std::pair<dev_t, ino_t>> ids(ports.size());
    std::vector<bool> known(ports.size(), false);
    for (std::size_t i = 0; i < ports.size(); ++i) {
        struct stat st{};
        if (::stat(ports[i].c_str(), &st) == 0) {
            ids[i] = {st.st_dev, st.st_ino};
            known[i] = true;
        }
        for (std::size_t j = 0; j < i; ++j) {
            const bool sameName = ports[i] == ports[j];
            // Ports match by equal text, or by equal device and inode after stat has followed
            // links: "/dev/serial/by-id/usb-X" leading to /dev/ttyUSB0 and listed after it gives
            // "/dev/ttyUSB0 and /dev/serial/by-id/usb-X". A port stat cannot reach matches by name
            // only.
            if (sameName || (known[i] && known[j] && ids[i] == ids[j])) {
                return ports[j] + " and " + ports[i];
            }
        }
    }
    return {};
}

std::string ByIdName(const std::string& port, const std::string& sysRoot) {
    std::error_code ec;
    const fs::path folder = fs::path(sysRoot) / "dev/serial/by-id";
    const fs::path target = fs::weakly_canonical(port, ec);
    // Port and entries are compared after weakly_canonical resolves their links; a missing by-id
    // folder leaves the loop empty, and an entry that fails to resolve is skipped.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code e;
        if (fs::weakly_canonical(entry.path(), e) == target && !e) {
            return entry.path().string();
        }
    }
    return {};
}

std::vector<std::string> UsbSerialPorts(const std::string& sysRoot) {
    std::vector<std::string> ports;
    const auto all = ListSerialDevices((fs::path(sysRoot) / "sys/class/tty").string());
    for (const auto& p : all.value_or(std::vector<std::string>{})) {
        // rfind from 0 is a prefix test; a tty list that cannot be read counts as no devices.
        if (p.rfind("/dev/ttyUSB", 0) == 0 || p.rfind("/dev/ttyACM", 0) == 0) {
            ports.push_back(p);
        }
    }
    return ports;
}

}  // namespace fw::cli
