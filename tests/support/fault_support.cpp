/*
 * Implements the fault-test helpers. RunAsPlainUser forks, drops to kNobody when root, and turns
 * the child's exit status into a bool. SmallTmpfs mounts a 64 KiB tmpfs on a fresh folder, fills
 * it on request, and unmounts and removes it when destroyed.
 */
#include "support/fault_support.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fw::test {

bool RunAsPlainUser(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            std::_Exit(2);
        std::_Exit(check() ? 0 : 1);
    }
    int status = 0;
    // The wait is retried when a signal interrupts it, so the child's real status is read.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

SmallTmpfs::SmallTmpfs() {
    char pattern[] = "/tmp/fw-tmpfs-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        why_ = std::strerror(errno);
        return;
    }
    dir_ = pattern;
    // The mount is world-writable, so a child that has dropped to kNobody can write there too.
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0777") != 0) {
        why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallTmpfs::~SmallTmpfs() {
    // A lazy unmount detaches the file system even if files in it are still open.
    if (mounted_)
        ::umount2(dir_.c_str(), MNT_DETACH);
    if (!dir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
}

void SmallTmpfs::Fill() {
    const int fd = ::open(Path("filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::vector<char> block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    // Whatever space is left in a partial block goes too.
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

}  // namespace fw::test
