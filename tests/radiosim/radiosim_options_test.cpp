#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/radiosim_process.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

test::ProcessResult RadioSim(std::vector<std::string> args) {
    args.insert(args.begin(), test::RadioSimPath());
    return test::RunProcess(args, 10);
}

TEST(RadioSimOptions, HelpIsUsageOnStandardOutput) {
    const auto r = RadioSim({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("usage: radiosim", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
}

// Anything but a 1024-byte regular file is refused at once: a FIFO nobody writes to used to
// hang the simulator, /dev/zero to fill the memory.
TEST(RadioSimOptions, ImageMustBeA1024ByteFile) {
    test::TempDir dir;
    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    test::WriteFile(dir.Path("short"), std::string(1023, 'x'));
    test::WriteFile(dir.Path("long"), std::string(1025, 'x'));
    for (const std::string& image : {fifo, std::string("/dev/zero"), dir.Path("short"),
                                     dir.Path("long"), dir.Path("folder-less/x")}) {
        const auto r = RadioSim({"--image", image});
        EXPECT_EQ(r.status, 1) << image;
        EXPECT_NE(r.err.find(image), std::string::npos) << r.err;
    }
}

// The path given to --link may hold a file of the user's: it is neither removed nor replaced.
// A link left behind by an earlier simulator is replaced.
TEST(RadioSimOptions, LinkRefusesAPathThatIsNotItsOwnLink) {
    test::TempDir dir;
    const std::string file = dir.Path("notes.txt");
    test::WriteFile(file, "keep me");
    fs::create_symlink(file, dir.Path("other-link"));
    for (const std::string& path : {file, dir.Path("other-link")}) {
        const auto r = RadioSim({"--link", path});
        EXPECT_EQ(r.status, 1) << path;
        EXPECT_NE(r.err.find("left alone"), std::string::npos) << r.err;
    }
    EXPECT_EQ(test::ReadFile(file), "keep me");
    EXPECT_TRUE(fs::is_symlink(dir.Path("other-link")));

    const std::string stale = dir.Path("radio");
    fs::create_symlink("/dev/pts/999999", stale);
    test::RadioSimProcess sim({"--link", stale});
    ASSERT_TRUE(sim.Started()) << sim.Error();
    EXPECT_EQ(fs::read_symlink(stale).string(), sim.Path());
    EXPECT_TRUE(sim.Stop());
    EXPECT_FALSE(fs::exists(fs::symlink_status(stale)));
}

}  // namespace
}  // namespace fw
