#pragma once
// Helpers for fault tests: running a check as an ordinary user (root ignores file modes) and a
// tiny file system that fills up.

#include <functional>
#include <string>

namespace fw::test {

// The user id fault tests drop to when they run as root.
constexpr unsigned kNobody = 65534;

// Runs `check` in a forked child, as `kNobody` when this process is root. Returns the child's
// verdict: true when `check` returned true.
bool RunAsPlainUser(const std::function<bool()>& check);

// A 64 KiB tmpfs mounted on a fresh folder, unmounted and removed on destruction. Mounting needs
// root; Mounted() is false (and Why() says so) where it is not allowed.
class SmallTmpfs {
  public:
    SmallTmpfs();
    ~SmallTmpfs();
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    // Writes a file that takes every free block.
    void Fill();

  private:
    std::string dir_;
    std::string why_;
    bool mounted_ = false;
};

}  // namespace fw::test
