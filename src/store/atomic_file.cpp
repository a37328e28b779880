#include "store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fw {
namespace {

constexpr char kUnresolvedLink[] = "It is a symbolic link that cannot be resolved";
// Short and of fixed length, so that it fits beside a target whose name is already as long as
// the file system allows.
constexpr char kTemporaryName[] = "/.fw-XXXXXX";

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
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p; returns the errno of the failure, 0 on success.
int MakeFolders(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const std::string parent = FolderOf(folder);
    if (parent != folder) {
        if (int error = MakeFolders(parent); error != 0)
            return error;
    }
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

// The umask without changing it (umask() would, for a moment, for every thread).
mode_t CurrentUmask() {
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status))
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    return 022;
}

// What stands at the path, and so how it is written.
struct Target {
    enum class Kind {
        New,       // nothing yet: created through a temporary file
        Replace,   // a regular file: replaced through a temporary file
        InPlace,   // a regular file with other hard links: rewritten, so every name sees it
        Stream,    // a device, FIFO or socket: written to, never replaced
        Refused,   // a folder, a link leading nowhere, a path that cannot be looked at
    };
    Kind kind = Kind::Refused;
    std::string path;  // a symbolic link is followed to its file
    struct stat st {};
    std::string refusal;
};

Target Classify(const std::string& path) {
    Target target;
    target.path = path;
    if (::stat(path.c_str(), &target.st) == 0) {
        if (S_ISDIR(target.st.st_mode)) {
            target.refusal = Reason(EISDIR);
        } else if (!S_ISREG(target.st.st_mode)) {
            target.kind = Target::Kind::Stream;
        } else if (target.st.st_nlink > 1) {
            target.kind = Target::Kind::InPlace;
        } else {
            // The link stays and its file is replaced.
            char resolved[PATH_MAX];
            if (::realpath(path.c_str(), resolved) == nullptr) {
                target.refusal = Reason(errno);
                return target;
            }
            target.path = resolved;
            target.kind = Target::Kind::Replace;
        }
        return target;
    }
    const int error = errno;
    struct stat link {};
    if (error == ELOOP || (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)))
        target.refusal = kUnresolvedLink;
    else if (error == ENOENT)
        target.kind = Target::Kind::New;
    else
        target.refusal = Reason(error);
    return target;
}

// Writes into what is there: a stream, or a file that must keep its other names.
std::optional<std::string> WriteInto(const Target& target, std::string_view bytes) {
    Fd file(::open(target.path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return Reason(errno);
    if (!WriteAll(file.get(), bytes))
        return Reason(errno);
    if (target.kind == Target::Kind::InPlace) {
        if (::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0 ||
            ::fsync(file.get()) != 0)
            return Reason(errno);
    }
    if (::close(file.Release()) != 0)
        return Reason(errno);
    return std::nullopt;
}

std::optional<std::string> Replace(const Target& target, std::string_view bytes,
                                   const WriteOptions& options) {
    const bool exists = target.kind == Target::Kind::Replace;
    // A file the user may not write stays as it is, as it would with a plain overwrite.
    if (exists && ::access(target.path.c_str(), W_OK) != 0)
        return Reason(errno);

    const std::string folder = FolderOf(target.path);
    std::string temp = folder + kTemporaryName;
    Fd file(::mkostemp(temp.data(), O_CLOEXEC));
    if (file.get() < 0)
        return Reason(errno);
    auto fail = [&temp](int error) -> std::optional<std::string> {
        ::unlink(temp.c_str());
        return Reason(error);
    };
    if (exists) {
        // Root replacing a user's file keeps it the user's; a plain user cannot change owners
        // and needs not.
        [[maybe_unused]] int ignored = ::fchown(file.get(), target.st.st_uid, target.st.st_gid);
        if (::fchmod(file.get(), target.st.st_mode & 07777) != 0)
            return fail(errno);
    } else if (::fchmod(file.get(), options.newFileMode & ~CurrentUmask() & 07777) != 0) {
        return fail(errno);
    }
    if (!WriteAll(file.get(), bytes) || ::fsync(file.get()) != 0)
        return fail(errno);
    if (::close(file.Release()) != 0)
        return fail(errno);
    if (::rename(temp.c_str(), target.path.c_str()) != 0)
        return fail(errno);

    // The rename itself is made durable by syncing the folder; a failure here loses nothing.
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return std::nullopt;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view bytes,
                                               const WriteOptions& options) {
    if (options.createFolders) {
        const std::string folder = FolderOf(path);
        if (int error = MakeFolders(folder); error != 0)
            return "cannot create the folder '" + folder + "': " + Reason(error);
    }
    const Target target = Classify(path);
    switch (target.kind) {
    case Target::Kind::Refused:
        return target.refusal;
    case Target::Kind::Stream:
    case Target::Kind::InPlace:
        return WriteInto(target, bytes);
    case Target::Kind::New:
    case Target::Kind::Replace:
        return Replace(target, bytes, options);
    }
    return std::nullopt;
}

std::optional<std::string> CheckWritable(const std::string& path) {
    using Kind = Target::Kind;
    const Target target = Classify(path);
    if (target.kind == Kind::Refused)
        return target.refusal;
    if (target.kind == Kind::Replace && ::access(target.path.c_str(), W_OK) != 0)
        return Reason(errno);
    // A new or replaced file is made as a temporary file in the target's folder first.
    const bool viaTemporary = target.kind == Kind::New || target.kind == Kind::Replace;
    if (viaTemporary && ::access(FolderOf(target.path).c_str(), W_OK | X_OK) != 0)
        return Reason(errno);
    return std::nullopt;
}

FileContents ReadWholeFile(const std::string& path, std::size_t limit) {
    using Problem = FileContents::Problem;
    FileContents result;
    auto fail = [&result](Problem problem, int error, std::string reason) {
        result.problem = problem;
        result.error = error;
        result.reason = std::move(reason);
        result.bytes.clear();
        return result;
    };
    const std::string tooLarge = limit == kWholeFileLimit
                                     ? std::string("It is larger than 64 MB")
                                     : "It is larger than " + std::to_string(limit) + " bytes";
    // Non-blocking, so that a pipe chosen by mistake cannot stall the open; only regular files
    // are read at all, or a device such as /dev/zero would be read forever.
    Fd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        const int error = errno;
        const bool missing = error == ENOENT || error == ENOTDIR;
        return fail(missing ? Problem::Missing : Problem::System, error, Reason(error));
    }
    struct stat st {};
    if (::fstat(file.get(), &st) != 0)
        return fail(Problem::System, errno, Reason(errno));
    if (S_ISDIR(st.st_mode))
        return fail(Problem::Directory, EISDIR, Reason(EISDIR));
    if (!S_ISREG(st.st_mode))
        return fail(Problem::NotRegular, 0, "It is not a regular file");
    if (static_cast<unsigned long long>(st.st_size) > limit)
        return fail(Problem::TooLarge, 0, tooLarge);
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(Problem::System, errno, Reason(errno));
        if (n == 0)
            break;
        // The file may grow while it is read.
        if (result.bytes.size() + static_cast<size_t>(n) > limit)
            return fail(Problem::TooLarge, 0, tooLarge);
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    result.ok = true;
    return result;
}

}  // namespace fw
