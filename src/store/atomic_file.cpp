#include "store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

namespace fw {
namespace {

// Far more than any file this program writes; keeps a wrong choice from filling the memory.
constexpr size_t kReadLimit = 64u << 20;
constexpr char kTooLarge[] = "It is larger than 64 MB";

std::string Reason(int error) {
    return std::strerror(error);
}

// Closes on every path out of the function.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int Release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// A symbolic link is followed, so that the link stays and its file is replaced.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr)
            return resolved;
    }
    return path;
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string TemporaryName(const std::string& target) {
    std::random_device device;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".tmp-%08x", static_cast<unsigned>(device()));
    return target + suffix;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string target = ResolveTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    // A file the user may not write stays as it is, as it would with a plain overwrite.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        return Reason(errno);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = TemporaryName(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return Reason(errno);
    }
    if (fd < 0)
        return Reason(EEXIST);
    Fd file(fd);
    if (exists)
        ::fchmod(file.get(), existing.st_mode & 07777);

    auto fail = [&temp](int error) -> std::optional<std::string> {
        ::unlink(temp.c_str());
        return Reason(error);
    };
    if (!WriteAll(file.get(), bytes) || ::fsync(file.get()) != 0)
        return fail(errno);
    if (::close(file.Release()) != 0)
        return fail(errno);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail(errno);

    // The rename itself is made durable by syncing the folder; a failure here loses nothing.
    Fd dir(::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return std::nullopt;
}

FileContents ReadWholeFile(const std::string& path) {
    FileContents result;
    // Non-blocking, so that a pipe chosen by mistake cannot stall the open; only regular files
    // are read at all, or a device such as /dev/zero would be read forever.
    Fd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        result.reason = Reason(errno);
        return result;
    }
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) {
        result.reason = Reason(errno);
        return result;
    }
    if (S_ISDIR(st.st_mode)) {
        result.reason = Reason(EISDIR);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.reason = "It is not a regular file";
        return result;
    }
    if (static_cast<unsigned long long>(st.st_size) > kReadLimit) {
        result.reason = kTooLarge;
        return result;
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.reason = Reason(errno);
            result.bytes.clear();
            return result;
        }
        if (n == 0)
            break;
        // The file may grow while it is read.
        if (result.bytes.size() + static_cast<size_t>(n) > kReadLimit) {
            result.reason = kTooLarge;
            result.bytes.clear();
            return result;
        }
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    result.ok = true;
    return result;
}

}  // namespace fw
