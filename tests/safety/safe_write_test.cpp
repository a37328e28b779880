// The safe write, restore and diff of freqwriter-cli, run as processes against the radio
// simulator on a pseudo-terminal, with the image archive in a folder of the test's own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/link_rig.h"
#include "support/radiosim_process.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

// FW_TEST_DATA_DIR is set by the build, and the plan files are joined onto it with a forward
// slash.
const std::string kData = FW_TEST_DATA_DIR;
// The checks below show this plan holding 435.12500 as channel 1's RX frequency, and the pattern
// image holding something else there.
const std::string kPlan = kData + "/radio_unusual_zh.qz";  // differs from the simulator's memory

using test::RadioSimProcess;
using Bytes = std::vector<unsigned char>;

// Each test gets a fresh temporary folder. The folder holds the simulator's starting memory in
// radio.bin and the CLI's image archive under data/freqwriter/images.
class SafeWrite : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last argument, 1, overwrites any existing value. This points the CLI's archive into
        // this test's folder, at the place Archive() lists, so the tests never touch the user's
        // own archive.
        setenv("XDG_DATA_HOME", dir.Path("data").c_str(), 1);
        test::WriteBytes(dir.Path("radio.bin"), original);
    }

    // Puts the CLI's own path in front as argv[0] and returns the exit status with stdout and
    // stderr captured.
    test::ProcessResult Cli(std::vector<std::string> args) {
        args.insert(args.begin(), test::CliPath());
        return test::RunProcess(args);
    }

    // The archive's files, oldest first.
    std::vector<std::string> Archive() const {
        // Gives an empty list when the folder does not exist yet. The list is sorted by full path,
        // and every entry shares the same folder, so the order comes from the file names alone.
        // The index checks in the tests depend on that name order being oldest first.
        std::vector<std::string> names;
        const auto folder = dir.path() / "data/freqwriter/images";
        if (std::filesystem::exists(folder)) {
            for (const auto& e : std::filesystem::directory_iterator(folder))
                names.push_back(e.path().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempDir dir;
    // The radio memory every test starts from. The archived and saved images are compared against
    // it byte for byte.
    const Bytes original = test::PatternImage(7);
};

TEST_F(SafeWrite, KeepsTheRadiosImageWritesAndChecks) {
    RadioSimProcess sim(
        {"--no-pace", "--image", dir.Path("radio.bin"), "--save", dir.Path("saved.bin")});
    ASSERT_TRUE(sim.Started()) << sim.Error();
    // Exit status 1 from diff means differences were found. The plan is the first argument, so its
    // value stands left of the arrow. This read of the radio is also what becomes images[0] in the
    // archive.
    const auto before = Cli({"diff", kPlan, "--port", sim.Path(), "--english"});
    EXPECT_EQ(before.status, 1) << before.err;
    EXPECT_NE(before.out.find("channel 1 RX frequency: 435.12500 → "), std::string::npos)
        << before.out;

    // Verification is on by default, so a status of 0 also covers the read-back check whose
    // message stderr carries.
    const auto write = Cli({"write", "--port", sim.Path(), kPlan, "--english"});
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_NE(write.err.find("checked: the radio holds what was written"), std::string::npos);
    // The diff's read, the radio before the write, and what it holds now.
    const auto images = Archive();
    // There are exactly three images. Index 1 is the write's own read of the radio before it sends
    // anything. Index 2 is what the write left on the radio, which the simulator also saved to
    // saved.bin.
    ASSERT_EQ(images.size(), 3u) << write.err;
    EXPECT_NE(images[1].find("-read"), std::string::npos);
    EXPECT_EQ(test::ReadBytes(images[1]), original);
    EXPECT_NE(images[2].find("-written.bin"), std::string::npos);
    EXPECT_EQ(test::ReadBytes(images[2]), test::ReadBytes(dir.Path("saved.bin")));
    // The radio's own bytes outside what a write sends are untouched.
    const Bytes saved = test::ReadBytes(dir.Path("saved.bin"));
    // The range runs from 0x340 to the end of the image. With a 1024-byte image that is 192 bytes
    // that must match the original; bytes below 0x340 may differ.
    EXPECT_TRUE(std::equal(saved.begin() + 0x340, saved.end(), original.begin() + 0x340));

    const auto after = Cli({"diff", kPlan, "--port", sim.Path()});
    // When nothing differs, diff exits 0 and prints nothing to stdout.
    EXPECT_EQ(after.status, 0) << after.out << after.err;
    EXPECT_EQ(after.out, "");
}

TEST_F(SafeWrite, ACorruptedByteIsCaughtAndNamed) {
    RadioSimProcess sim(
        {"--no-pace", "--image", dir.Path("radio.bin"), "--corrupt-after-write", "0x011"});
    ASSERT_TRUE(sim.Started()) << sim.Error();
    struct Case {
        std::vector<std::string> extra;
        int status;
        std::string line;
    };
    // Verification failure exits with 5. Without --english the same line comes out in Chinese.
    // With --no-verify nothing is read back, so the write exits 0 and no line is checked.
    const std::vector<Case> cases{
        {{"--english"},
         5,
         "  channel 1 RX frequency: 435.12500 in the plan, 435.12400 in the radio\n"},
        {{}, 5, "  信道 1 接收频率：计划中为 435.12500，对讲机中为 435.12400\n"},
        {{"--no-verify"}, 0, ""},
    };
    // All three writes go to the same simulator process, one after another.
    for (const auto& c : cases) {
        std::vector<std::string> argv{"write", "--port", sim.Path(), kPlan};
        argv.insert(argv.end(), c.extra.begin(), c.extra.end());
        const auto r = Cli(argv);
        EXPECT_EQ(r.status, c.status) << r.err;
        if (!c.line.empty()) {
            EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
        }
    }
}

TEST_F(SafeWrite, AnInterruptedWriteIsPutBackFromTheArchive) {
    Bytes half;
    {
        // The write breaks off after 60 replies: past the read, in the middle of the frames.
        RadioSimProcess sim({"--no-pace", "--image", dir.Path("radio.bin"), "--hangup-after", "60",
                             "--save", dir.Path("half.bin")});
        // The --hangup-after value of 60 cuts the session in the middle of the frames. half.bin
        // records the memory as it stood at that moment.
        ASSERT_TRUE(sim.Started()) << sim.Error();
        const auto write = Cli({"write", "--port", sim.Path(), kPlan, "--english"});
        // An interrupted write exits with 4. Its message names the restore command to run.
        EXPECT_EQ(write.status, 4) << write.err;
        EXPECT_NE(write.err.find("put it back with: freqwriter-cli restore "), std::string::npos);
        half = test::ReadBytes(dir.Path("half.bin"));
        // The half-written memory is still 1024 bytes and already differs from the original. From
        // 0x300 to the end it is still unchanged, so the write stopped before reaching that range.
        ASSERT_EQ(half.size(), 1024u);
        EXPECT_NE(half, original);
        EXPECT_TRUE(std::equal(half.begin() + 0x300, half.end(), original.begin() + 0x300));
    }
    const auto images = Archive();
    // Only the write's read made it into the archive; no -written image is kept after a write
    // breaks off.
    ASSERT_EQ(images.size(), 1u);  // the image before, and nothing claimed as written
    EXPECT_EQ(test::ReadBytes(images[0]), original);

    // The radio, switched on again, holds the half-written memory.
    RadioSimProcess sim(
        {"--no-pace", "--image", dir.Path("half.bin"), "--save", dir.Path("restored.bin")});
    // This second simulator starts from half.bin, standing in for the same radio switched on
    // again.
    ASSERT_TRUE(sim.Started()) << sim.Error();
    const auto restore = Cli({"restore", images[0], "--port", sim.Path()});
    ASSERT_EQ(restore.status, 0) << restore.err;
    EXPECT_EQ(test::ReadBytes(dir.Path("restored.bin")), original);
    // Archive() reads the folder afresh on each call. Index 1 is the read restore took before
    // writing, so it must equal the half-written memory.
    EXPECT_EQ(Archive().size(), 3u);  // restore backs up the half-written radio first
    EXPECT_EQ(test::ReadBytes(Archive()[1]), half);
}

TEST_F(SafeWrite, DryRunShowsTheChangesAndWritesNothing) {
    RadioSimProcess sim(
        {"--no-pace", "--image", dir.Path("radio.bin"), "--save", dir.Path("saved.bin")});
    ASSERT_TRUE(sim.Started()) << sim.Error();
    const auto r = Cli({"write", "--dry-run", "--port", sim.Path(), kPlan, "--english"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("channel 1 RX frequency: "), std::string::npos) << r.out;
    // A dry run sends no frames, so no progress line appears on stderr.
    EXPECT_EQ(r.err.find("progress 1/50"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.Path("saved.bin")));  // no write reached the radio
    // An image file checked against the simulator's memory exits 0, which shows the radio still
    // holds radio.bin unchanged.
    const auto same = Cli({"diff", dir.Path("radio.bin"), "--port", sim.Path()});
    EXPECT_EQ(same.status, 0) << same.out;
}

TEST_F(SafeWrite, APasswordChangeIsCheckedWithTheNewPassword) {
    RadioSimProcess sim({"--no-pace", "--password", "1"});
    ASSERT_TRUE(sim.Started()) << sim.Error();
    const auto r =
        Cli({"write", "--port", sim.Path(), "--password", "1", "--new-password", "2", kPlan});
    EXPECT_EQ(r.status, 0) << r.err;
    // A clean diff that logs in with password "2" shows two things: the radio accepted the new
    // password, and it holds the plan.
    EXPECT_EQ(Cli({"diff", kPlan, "--port", sim.Path(), "--password", "2"}).status, 0);
}

TEST_F(SafeWrite, BadInputIsOneLineAndNothingIsWritten) {
    test::WriteFile(dir.Path("short.bin"), std::string(100, '\0'));
    test::WriteFile(dir.Path("bad.qz"), "not a plan\n");
    // A plain file named data stands where XDG_DATA_HOME's folder should be. That makes the
    // archive impossible to create, and write and restore must fail before touching the radio.
    test::WriteFile(dir.Path("data"), "a file where the archive's folder should be");
    RadioSimProcess sim({"--no-pace", "--save", dir.Path("saved.bin")});
    ASSERT_TRUE(sim.Started()) << sim.Error();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The cases cover three kinds of input. Short images and wrong files are rejected by their
    // contents, --base is refused where it does not apply, and diff is refused when it lacks a
    // second file or a --port. Every case must fail alike.
    const std::vector<Case> cases{
        {{"restore", dir.Path("short.bin"), "--port", sim.Path()}, "is 100 bytes"},
        {{"restore", dir.Path("radio.bin"), "--port", sim.Path(), "--base", dir.Path("radio.bin")},
         "--base does not apply"},
        {{"write", "--port", sim.Path(), dir.Path("bad.qz")}, "is not a channel plan file"},
        {{"write", "--port", sim.Path(), kPlan}, "cannot create the image archive"},
        {{"restore", dir.Path("radio.bin"), "--port", sim.Path()},
         "cannot create the image archive"},
        {{"diff", dir.Path("short.bin"), kPlan}, "neither a channel plan file nor a 1024-byte"},
        {{"diff", dir.Path("bad.qz"), kPlan}, "neither a channel plan file"},
        {{"diff", kPlan}, "a file name is missing"},
        {{"diff", kPlan, kPlan, "--password", "1"}, "give --port too"},
    };
    for (const auto& c : cases) {
        const auto r = Cli(c.args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Each failure is exactly one line on stderr, with nothing on stdout and exit status 1.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // saved.bin never appears, so none of the cases wrote to the simulator.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("saved.bin")));
}

TEST_F(SafeWrite, DiffComparesPlansAndImages) {
    Bytes changed = original;
    changed[0x110] = 3;  // DTMF speed
    changed[0x3F0] = 0;  // a byte no field holds
    // A changed byte that no field holds is reported by its address, while a changed field byte is
    // reported by the field's name.
    test::WriteBytes(dir.Path("changed.bin"), changed);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
    };
    // Comparing a file with itself gives 0 and empty output. Without --english the lines come out
    // in Chinese, and an empty channel shows as （空）.
    const std::vector<Case> cases{
        {{dir.Path("radio.bin"), dir.Path("radio.bin")}, 0, ""},
        {{kPlan, kPlan}, 0, ""},
        {{kData + "/startup_zh.qz", kPlan}, 1, "信道 1 接收频率：（空） → 435.12500\n"},
        {{dir.Path("radio.bin"), kPlan, "--english"}, 1, "channel 1 RX frequency: "},
        {{dir.Path("radio.bin"), dir.Path("changed.bin"), "--english"}, 1, "address 0x3F0: "},
        {{dir.Path("radio.bin"), dir.Path("changed.bin"), "--english"}, 1, "DTMF speed: "},
    };
    for (const auto& c : cases) {
        std::vector<std::string> argv{"diff"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto r = Cli(argv);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        if (c.out.empty()) {
            EXPECT_EQ(r.out, "");
        } else {
            EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        }
    }
}

TEST_F(SafeWrite, ImagesListsTheArchiveNewestFirst) {
    RadioSimProcess sim({"--no-pace", "--image", dir.Path("radio.bin")});
    ASSERT_TRUE(sim.Started()) << sim.Error();
    // The read saves plan.qz and archives its own read of the radio. The write then adds its -read
    // and -written images, with no verification.
    ASSERT_EQ(Cli({"read", "--port", sim.Path(), "-o", dir.Path("plan.qz")}).status, 0);
    ASSERT_EQ(Cli({"write", "--port", sim.Path(), kPlan, "--no-verify"}).status, 0);
    const auto r = Cli({"images", "--english"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The write's image comes before every read.
    ASSERT_NE(r.out.find("-written.bin"), std::string::npos) << r.out;
    // The images command lists newest first, so the write's image is printed before the reads.
    EXPECT_LT(r.out.find("-written.bin"), r.out.find("-read")) << r.out;
    // Each listed image is summed up by its channels; 435.12500 comes from the written plan.
    EXPECT_NE(r.out.find("channels, first 435.12500"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace fw
