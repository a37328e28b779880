// freqwriter-cli read and write run as processes against the radio simulator.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>

#include "support/link_rig.h"
#include "support/radiosim_process.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

using test::CliPath;
using test::RadioSimProcess;
using test::RunProcess;

// Counts newlines. The tests use it to require that a failure prints exactly one line.
int Lines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(CliLink, ReadThenWriteItBack) {
    test::TempDir dir;
    const auto image = test::PatternImage(5);
    test::WriteBytes(dir.Path("radio.img"), image);
    RadioSimProcess sim({"--no-pace", "--image", dir.Path("radio.img"), "--password", "1A",
                         "--save", dir.Path("saved.img")});
    ASSERT_TRUE(sim.Started()) << sim.Error();

    // The read passes 1a against the simulator's 1A and is expected to succeed.
    auto read = RunProcess({CliPath(), "read", "--port", sim.Path(), "--password", "1a", "-o",
                            dir.Path("plan.qz"), "--image-out", dir.Path("read.img")});
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_NE(read.err.find("读取成功！"), std::string::npos);
    // Progress must reach 16 of 16 steps.
    EXPECT_NE(read.err.find("progress 16/16"), std::string::npos);
    EXPECT_EQ(test::ReadBytes(dir.Path("read.img")), image);
    EXPECT_FALSE(test::ReadFile(dir.Path("plan.qz")).empty());

    // The write takes the image just read as its base. --trace makes it print the messages it
    // exchanges, which the checks below search.
    auto write = RunProcess({CliPath(), "write", "--port", sim.Path(), "--password", "1A",
                             dir.Path("plan.qz"), "--base", dir.Path("read.img"), "--trace"});
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_NE(write.err.find("写入成功！"), std::string::npos);
    // The trace must show the handshake being sent and a reply beginning with 46.
    EXPECT_NE(write.err.find("> 50 52 4F 47 52 41 4D"), std::string::npos);
    EXPECT_NE(write.err.find("< 46"), std::string::npos);
    // The radio's own bytes outside the written ranges are untouched.
    const auto saved = test::ReadBytes(dir.Path("saved.img"));
    ASSERT_EQ(saved.size(), 1024u);
    // 0x180-0x1B7 and 0x340-0x3FF are not sent by a write, so the saved image must still hold the
    // original pattern there.
    for (std::size_t a = 0x180; a < 0x1B8; ++a) {
        EXPECT_EQ(saved[a], image[a]);
    }
    for (std::size_t a = 0x340; a < 0x400; ++a) {
        EXPECT_EQ(saved[a], image[a]);
    }
}

TEST(CliLink, FailuresGiveTheirExitStatusAndOneLine) {
    test::TempDir dir;
    struct Case {
        std::vector<std::string> simArgs;  // empty: no simulator, a missing port
        std::vector<std::string> extra;
        int status;
        std::string message;
    };
    // Expected exit statuses are 2 for a port that cannot be opened and 3 for a rejected password,
    // including in English, where the message is the connection prompt. A silent line or one
    // closed partway gives 4. A password argument of seven characters, or of "B", gives 1 with the
    // same message.
    const std::vector<Case> cases{
        {{}, {}, 2, "打开串口失败"},
        {{"--no-pace", "--password", "9"}, {"--password", "8"}, 3, "密码错误！"},
        {{"--no-pace", "--password", "9"},
         {"--password", "8", "--english"},
         3,
         "Please check the connection and the port setting"},
        {{"--no-pace", "--silent"}, {}, 4, "请检查所有连线和端口设置"},
        {{"--no-pace", "--hangup-after", "6"},
         {"--english"},
         4,
         "Please check the connection and the port setting"},
        {{"--no-pace"}, {"--password", "1234567"}, 1, "at most 6 characters"},
        {{"--no-pace"}, {"--password", "B"}, 1, "at most 6 characters"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<RadioSimProcess> sim;
        // Without a simulator, the port is a path in the temporary folder that does not exist.
        std::string port = dir.Path("no-such-port");
        if (!c.simArgs.empty()) {
            sim = std::make_unique<RadioSimProcess>(c.simArgs);
            ASSERT_TRUE(sim->Started()) << sim->Error();
            port = sim->Path();
        }
        std::vector<std::string> argv{CliPath(), "read", "--port", port, "-o", dir.Path("plan.qz")};
        argv.insert(argv.end(), c.extra.begin(), c.extra.end());
        const auto result = RunProcess(argv);
        EXPECT_EQ(result.status, c.status) << c.message << "\n" << result.err;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // Only the text from the first "freqwriter-cli" on is counted, so the whole error must fit
        // on one line.
        EXPECT_EQ(Lines(result.err.substr(result.err.find("freqwriter-cli"))), 1) << result.err;
        EXPECT_TRUE(test::ReadFile(dir.Path("plan.qz")).empty());  // nothing half-written
    }
}

TEST(CliLink, WriteRefusesBadFilesBeforeTouchingTheRadio) {
    test::TempDir dir;
    test::WriteFile(dir.Path("bad.qz"), "not a plan\n");
    test::WriteFile(dir.Path("short.img"), std::string(100, '\0'));
    RadioSimProcess sim({"--no-pace"});
    ASSERT_TRUE(sim.Started()) << sim.Error();
    // Each command must fail before any progress is printed. The cases are a file that is not a
    // plan, a missing plan, a 100-byte base image, and a write without --port.
    const std::vector<std::vector<std::string>> cases{
        {CliPath(), "write", "--port", sim.Path(), dir.Path("bad.qz")},
        {CliPath(), "write", "--port", sim.Path(), dir.Path("missing.qz")},
        {CliPath(), "write", "--port", sim.Path(), dir.Path("bad.qz"), "--base",
         dir.Path("short.img")},
        {CliPath(), "write", dir.Path("bad.qz")},
    };
    for (const auto& argv : cases) {
        const auto result = RunProcess(argv);
        EXPECT_EQ(result.status, 1) << result.err;
        // Status 1, one line, and no progress line means the radio was never read or written.
        EXPECT_EQ(Lines(result.err), 1) << result.err;
        EXPECT_EQ(result.err.find("progress"), std::string::npos);
    }
}

// Outputs that cannot be created are refused before the radio is read; one that fails after
// the read (here a device that is always full) does not lose it: the image is in the archive,
// or, when the archive cannot take it either, beside the output.
TEST(CliLink, AFinishedReadIsNeverLost) {
    test::TempDir dir;
    const auto image = test::PatternImage(7);
    test::WriteBytes(dir.Path("radio.img"), image);
    RadioSimProcess sim({"--no-pace", "--image", dir.Path("radio.img")});
    ASSERT_TRUE(sim.Started()) << sim.Error();
    std::filesystem::create_directory(dir.Path("folder"));
    // An output that is a folder, a plan path under a missing folder, and an image output that is
    // a folder must each be refused.
    for (const auto& refused : std::vector<std::vector<std::string>>{
             {"-o", dir.Path("folder")},
             {"-o", dir.Path("missing/plan.qz")},
             {"-o", dir.Path("plan.qz"), "--image-out", dir.Path("folder")}}) {
        std::vector<std::string> argv{CliPath(), "read", "--port", sim.Path()};
        argv.insert(argv.end(), refused.begin(), refused.end());
        const auto r = RunProcess(argv);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.err.find("progress"), std::string::npos) << "the radio was read: " << r.err;
        // rfind at position 0 checks that the error begins with this prefix.
        EXPECT_EQ(r.err.rfind("freqwriter-cli read: cannot create \"", 0), 0u) << r.err;
        EXPECT_EQ(Lines(r.err), 1) << r.err;
    }

    const std::string full = dir.Path("full");
    // Creates the character device the comment above calls always full. Writing to it makes the
    // output fail only after the radio has been read.
    ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0) << "needs root";
    // A file where the archive's folder would be keeps the archive from taking images.
    const std::string noArchive = dir.Path("no-archive");
    test::WriteFile(noArchive, "");
    // With no usable archive, a failed image output leaves the image beside the plan as
    // plan.qz.image.bin. A failed plan output leaves it as full.image.bin in the working
    // directory. With a usable data home, the archive's own copy is named.
    const struct {
        std::vector<std::string> outputs;
        std::string dataHome;
        std::string kept;
    } cases[] = {
        {{"-o", dir.Path("plan.qz"), "--image-out", full}, noArchive, dir.Path("plan.qz.image.bin")},
        {{"-o", full}, noArchive, (std::filesystem::current_path() / "full.image.bin").string()},
        {{"-o", full}, dir.Path("data"), ""},
    };
    for (const auto& c : cases) {
        // env sets XDG_DATA_HOME for the CLI only, which decides where the archive lives.
        std::vector<std::string> argv{"env", "XDG_DATA_HOME=" + c.dataHome, CliPath(), "read",
                                      "--port", sim.Path()};
        argv.insert(argv.end(), c.outputs.begin(), c.outputs.end());
        const auto r = RunProcess(argv);
        if (c.kept.empty()) {
            // The archive's own copy is the one named.
            const auto at = r.err.find("the radio's memory is kept in \"");
            ASSERT_NE(at, std::string::npos) << r.err;
            const auto start = at + std::string("the radio's memory is kept in \"").size();
            // The path between the quotes after the message is read back and must equal the
            // simulator's image.
            const std::string archived = r.err.substr(start, r.err.find('"', start) - start);
            EXPECT_EQ(archived.rfind(dir.Path("data/freqwriter/images/"), 0), 0u) << r.err;
            EXPECT_EQ(test::ReadBytes(archived), image);
            continue;
        }
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
        // The message must name the exact path where the image was kept.
        EXPECT_NE(r.err.find("the radio's memory is kept in \"" + c.kept + "\""),
                  std::string::npos)
            << r.err;
        EXPECT_EQ(test::ReadBytes(c.kept), image);
        // The kept file is removed, so the next case cannot pass on a leftover copy.
        std::filesystem::remove(c.kept);
    }
}

}  // namespace
}  // namespace fw
