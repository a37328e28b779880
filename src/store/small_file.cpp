/*
 * Reads a small file whole and replaces a file without leaving mixed content. ReadSmallFile opens
 * without blocking, checks the file's type and size, and reports the result as Missing, Read or
 * Unusable with a reason. ReplaceFileAtomically first creates the parent folders through FolderOf
 * and MakeFolders. It then writes a temporary sibling using WriteAll, syncs it, and renames it
 * over the target. Error numbers are turned into text through the generic category.
 */
#include "store/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace fw {
namespace {

std::string ErrorText(int error) {
    return std::generic_category().message(error);
}

std::string FolderOf(const std::string& path) {
    // "settings.conf" gives ".", "/x" gives "/", and "/a/b/c" gives "/a/b".
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// mkdir -p; returns the errno of the failure, 0 on success.
int MakeFolders(const std::string& folder) {
    // The recursion walks up through the parents until one exists. It stops at "/" or ".", where
    // FolderOf returns its own input.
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
    // EEXIST is tolerated in case the folder appeared between stat and mkdir.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return errno;
    return 0;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero-byte write would otherwise loop forever, and setting EIO gives the caller a
        // meaningful errno.
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

SmallFileContent ReadSmallFile(const std::string& path, std::size_t limit) {
    SmallFileContent result;
    // O_NONBLOCK: a pipe in place of the file must not hang the program.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        // A missing file or folder leaves the default Missing state with no problem text.
        if (errno == ENOENT || errno == ENOTDIR)
            return result;
        result.state = SmallFileContent::State::Unusable;
        result.problem = ErrorText(errno);
        return result;
    }
    struct stat st {};
    // The state is set to Unusable in advance, so each failing branch below only has to fill in
    // the reason.
    result.state = SmallFileContent::State::Unusable;
    if (::fstat(fd, &st) != 0) {
        result.problem = ErrorText(errno);
    } else if (S_ISDIR(st.st_mode)) {
        result.problem = "it is a directory";
    } else if (!S_ISREG(st.st_mode)) {
        result.problem = "it is not a regular file";
    } else if (static_cast<std::size_t>(st.st_size) > limit) {
        result.problem = "it is larger than " + std::to_string(limit) + " bytes";
    } else {
        result.state = SmallFileContent::State::Read;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.state = SmallFileContent::State::Unusable;
                result.problem = ErrorText(errno);
                break;
            }
            if (n == 0)
                break;
            result.bytes.append(buffer, static_cast<size_t>(n));
            // The size is checked again while reading, because the file can grow after fstat.
            if (result.bytes.size() > limit) {
                result.state = SmallFileContent::State::Unusable;
                result.problem = "it is larger than " + std::to_string(limit) + " bytes";
                break;
            }
        }
    }
    ::close(fd);
    // The bytes are kept only on success, so an unusable file never hands back partial content.
    if (result.state != SmallFileContent::State::Read)
        result.bytes.clear();
    return result;
}

std::string ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string folder = FolderOf(path);
    if (int error = MakeFolders(folder); error != 0) {
        return "cannot create the folder '" + folder + "': " + ErrorText(error);
    }
    // mkostemp replaces the six X characters with a unique name. The temporary file sits in the
    // target's folder, so the rename stays on one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return "cannot create a file in '" + folder + "': " + ErrorText(errno);

    int error = 0;
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0)
        error = errno;
    // A close failure is reported only when nothing failed earlier, so the first error wins.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return ErrorText(error);
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure to open or sync the folder is ignored; the replacement is still reported as
    // successful.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

}  // namespace fw
