/*
 * Checks the POSIX behaviour of WriteFileAtomically and CheckWritable; both give no value on
 * success and a one-line reason otherwise. Regular files, and links to them, get the new bytes
 * while keeping their mode and their links, and no temporary file is left next to them. New files
 * follow the umask or a chosen mode, and missing folders are made only when asked. Devices and
 * FIFOs are written in place. Folders and links that cannot be resolved are refused. Names up to
 * 255 bytes work, and CheckWritable never creates anything.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "store/atomic_file.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using test::ListDir;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// If stat fails, this records a test failure and returns a zero mode.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode;
}

// Opening a FIFO for reading blocks until a writer opens it, so this runs on its own thread. It
// reads until end of file, which comes when the writer closes, or until an error.
std::string ReadFileThroughPipe(const std::string& fifo) {
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
    std::string bytes;
    char buffer[256];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<size_t>(n));
    if (fd >= 0)
        ::close(fd);
    return bytes;
}

// Whatever stands at the target, what is written and what is left there afterwards.
TEST(AtomicFile, RegularFilesAndLinksToThemAreReplacedKeepingModeAndLink) {
    TempDir dir;
    const std::string file = dir.Path("plan.qz");
    WriteFile(file, "old");
    ::chmod(file.c_str(), 0640);
    const std::string link = dir.Path("link.qz");
    fs::create_symlink("plan.qz", link);
    const std::string hard = dir.Path("hard.qz");

    // The file was set to 0640 above, and that mode must survive the replacement.
    ASSERT_EQ(WriteFileAtomically(file, "one"), std::nullopt);
    EXPECT_EQ(ReadFile(file), "one");
    EXPECT_EQ(ModeOf(file) & 07777, 0640u);

    ASSERT_EQ(WriteFileAtomically(link, "two"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(ReadFile(file), "two");
    EXPECT_EQ(ModeOf(file) & 07777, 0640u);

    // A file with a second name keeps it: both names see the new bytes.
    fs::create_hard_link(file, hard);
    // After the write, the second name sees the new bytes. Renaming a fresh file over the first
    // name alone would have left the hard link holding the old contents.
    ASSERT_EQ(WriteFileAtomically(file, "three, longer"), std::nullopt);
    EXPECT_EQ(ReadFile(hard), "three, longer");
    ASSERT_EQ(WriteFileAtomically(hard, "4"), std::nullopt);
    EXPECT_EQ(ReadFile(file), "4");
    // ListDir gives the names sorted, each followed by a space.
    EXPECT_EQ(ListDir(dir.path()), "hard.qz link.qz plan.qz ") << "no temporary file is left";
}

TEST(AtomicFile, NewFileTakesTheUmaskAndTheChosenMode) {
    TempDir dir;
    // With umask 027, a new file comes out as 0640. That is the default 0666 masked to 0640, while
    // the chosen 0600 stays 0600.
    const mode_t old = ::umask(027);
    const auto plain = WriteFileAtomically(dir.Path("a"), "x");
    const auto secret = WriteFileAtomically(dir.Path("b"), "x", WriteOptions{.newFileMode = 0600});
    ::umask(old);
    ASSERT_EQ(plain, std::nullopt);
    ASSERT_EQ(secret, std::nullopt);
    EXPECT_EQ(ModeOf(dir.Path("a")) & 07777, 0640u);
    EXPECT_EQ(ModeOf(dir.Path("b")) & 07777, 0600u);
}

TEST(AtomicFile, CreatesMissingFoldersOnlyWhenAsked) {
    TempDir dir;
    const std::string deep = dir.Path("x/y/z.conf");
    EXPECT_EQ(WriteFileAtomically(deep, "a"), "No such file or directory");
    ASSERT_EQ(WriteFileAtomically(deep, "a", WriteOptions{.createFolders = true}), std::nullopt);
    EXPECT_EQ(ReadFile(deep), "a");
    // The folders created along the way get mode 0700.
    EXPECT_EQ(ModeOf(dir.Path("x")) & 07777, 0700u);
}

// Devices, FIFOs and sockets are written to and stay what they are; folders and links that
// lead nowhere are refused with one line and left alone.
TEST(AtomicFile, WhatIsNotARegularFileIsNeverReplaced) {
    TempDir dir;
    const std::string device = dir.Path("null");
    // Device 1,3 is a character device, and making it with mknod needs root, so without root the
    // test stops here.
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0) << "needs root";
    EXPECT_EQ(WriteFileAtomically(device, "thrown away"), std::nullopt);
    EXPECT_TRUE(S_ISCHR(ModeOf(device)));

    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string piped;
    // The reader has to be waiting before the write. The write's open of the FIFO blocks until a
    // reader is there.
    std::thread reader([&] { piped = ReadFileThroughPipe(fifo); });
    EXPECT_EQ(WriteFileAtomically(fifo, "through the pipe"), std::nullopt);
    reader.join();
    EXPECT_EQ(piped, "through the pipe");
    EXPECT_TRUE(S_ISFIFO(ModeOf(fifo)));

    fs::create_directory(dir.Path("folder"));
    fs::create_symlink("missing", dir.Path("dangling"));
    fs::create_symlink("loop", dir.Path("loop"));
    const struct {
        const char* name;
        const char* reason;
    } refused[] = {
        {"folder", "Is a directory"},
        {"dangling", "It is a symbolic link that cannot be resolved"},
        {"loop", "It is a symbolic link that cannot be resolved"},
    };
    for (const auto& c : refused) {
        // WriteFileAtomically and CheckWritable must give the same reason for each refused path.
        EXPECT_EQ(WriteFileAtomically(dir.Path(c.name), "x"), c.reason) << c.name;
        EXPECT_EQ(CheckWritable(dir.Path(c.name)), c.reason) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(dir.Path("folder")));
    // The missing target of the dangling link is never created.
    EXPECT_FALSE(fs::exists(dir.Path("missing")));
    EXPECT_EQ(ListDir(dir.path()), "dangling fifo folder loop null ");
}

TEST(AtomicFile, TheLongestNameTheFileSystemTakesWorks) {
    TempDir dir;
    // These lengths run up to 255 bytes, a common name limit. Any temporary name built beside such
    // a target still has to fit, and both the first and the second write must succeed.
    for (size_t length : {253u, 254u, 255u}) {
        const std::string path = dir.Path(std::string(length, 'n'));
        ASSERT_EQ(WriteFileAtomically(path, "a"), std::nullopt) << length;
        ASSERT_EQ(WriteFileAtomically(path, "b"), std::nullopt) << length;
        EXPECT_EQ(ReadFile(path), "b");
        fs::remove(path);
    }
    EXPECT_EQ(ListDir(dir.path()), "");
}

TEST(AtomicFile, CheckWritableCreatesNothing) {
    TempDir dir;
    EXPECT_EQ(CheckWritable(dir.Path("new")), std::nullopt);
    // A missing parent folder is reported without creating any part of the path.
    EXPECT_EQ(CheckWritable(dir.Path("no/such/folder")), "No such file or directory");
    EXPECT_EQ(CheckWritable("/dev/null"), std::nullopt);
    EXPECT_EQ(ListDir(dir.path()), "");
}

}  // namespace
}  // namespace fw
