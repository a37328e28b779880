// Plan files nobody checked: whatever the bytes, the Open command ends with a clear message or a
// loaded plan, never a crash or a wait, and a failed Open or Save changes nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>

#include "model/channel_plan.h"
#include "model/gbk.h"
#include "store/plan_file.h"
#include "support/fault_support.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using Status = PlanFileResult::Status;

const std::string kData = FW_TEST_DATA_DIR;

std::string StartupFile() {
    return test::ReadFile(kData + "/startup_zh.qz");
}

// The file's 64 lines, with line `index` (0-based) replaced.
std::string WithLine(int index, const std::string& line) {
    const std::string text = StartupFile();
    size_t begin = 0;
    for (int i = 0; i < index; ++i)
        begin = text.find("\r\n", begin) + 2;
    const size_t end = text.find("\r\n", begin);
    return text.substr(0, begin) + line + text.substr(end);
}

std::string RandomBytes(size_t count) {
    std::mt19937 random(20240611);
    std::string bytes(count, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xFF);
    return bytes;
}

// A plan that differs from the start-up plan in every part, so that any change shows.
ChannelPlan BusyPlan() {
    ChannelPlan plan = StartupPlan();
    plan.Channels[2].RxFrequency = "145.50000";
    plan.Channels[2].TxFrequency = "145.50000";
    plan.Features(Language::Chinese).EmbeddedMessage1 = "kept";
    plan.Dtmf.AutodialMemory[0] = "123";
    return plan;
}

class PlanFileFaults : public ::testing::Test {
  protected:
    ChannelPlan RoundTrip(const ChannelPlan& plan) {
        ChannelPlan loaded = StartupPlan();
        EXPECT_TRUE(SavePlanFile(plan, Language::Chinese, dir.Path("again.qz")).ok());
        EXPECT_TRUE(LoadPlanFile(dir.Path("again.qz"), Language::Chinese, loaded).ok());
        return loaded;
    }

    test::TempDir dir;
    std::string path = dir.Path("plan.qz");
};

TEST_F(PlanFileFaults, OddContentLoadsOrIsRefusedWithAMessage) {
    struct Case {
        const char* name;
        std::string bytes;
        Status status;
        std::string message;  // empty: loaded
    };
    const std::string invalidGbk = "\x81\x20\xFF\xFE\x80";
    const Case cases[] = {
        {"binary", RandomBytes(4096), Status::WrongType, "类 型 错 误！"},
        {"magic line missing", StartupFile().substr(15), Status::WrongType, "类 型 错 误！"},
        {"magic line of 1 MB", std::string(1 << 20, 'q') + "\r\n", Status::WrongType,
         "类 型 错 误！"},
        {"binary after the magic line", "qz_tmr33cV1.1\r\n" + RandomBytes(4096), Status::Truncated,
         "List index out of bounds"},
        {"a channel line of 1 MB", WithLine(3, std::string(1 << 20, '7')), Status::Ok, ""},
        {"a message line of 1 MB", WithLine(40, std::string(1 << 20, 'm')), Status::Ok, ""},
        {"invalid GBK in a cell and a message", WithLine(40, invalidGbk), Status::Ok, ""},
        {"truncated in a grid line", StartupFile().substr(0, 300), Status::Truncated,
         "List index out of bounds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFile(path, c.bytes);
        ChannelPlan plan = BusyPlan();
        const auto started = std::chrono::steady_clock::now();
        const PlanFileResult r = LoadPlanFile(path, Language::Chinese, plan);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        EXPECT_EQ(r.status, c.status) << r.message;
        if (c.status != Status::Ok) {
            EXPECT_EQ(r.message.substr(0, c.message.size()), c.message);
            EXPECT_EQ(plan, BusyPlan()) << "a refused file changes nothing";
            continue;
        }
        // Saved and loaded, the plan keeps every text (empty cells come back as a blank, as
        // always), and stays as it is from then on.
        const ChannelPlan once = RoundTrip(plan);
        EXPECT_EQ(once.Features(Language::Chinese), plan.Features(Language::Chinese));
        EXPECT_EQ(once.Channels[2].ChannelNumber, plan.Channels[2].ChannelNumber);
        EXPECT_EQ(RoundTrip(once), once);
    }
}

TEST_F(PlanFileFaults, InvalidGbkBytesSurviveLoadAndSave) {
    const std::string odd = "\x81\x20\xFF";
    test::WriteFile(path, WithLine(40, odd));
    ChannelPlan plan = StartupPlan();
    ASSERT_TRUE(LoadPlanFile(path, Language::Chinese, plan).ok());
    EXPECT_EQ(plan.Features(Language::Chinese).EmbeddedMessage1, odd);
    ASSERT_TRUE(SavePlanFile(plan, Language::Chinese, path).ok());
    EXPECT_NE(test::ReadFile(path).find("\r\n" + odd + "\r\n"), std::string::npos);
}

// A pipe or a device chosen in the Open dialog must not stall the program: the old loader
// opened a FIFO and waited for a writer for ever, and read /dev/zero until memory ran out.
TEST_F(PlanFileFaults, PipesAndDevicesAreRefusedAtOnce) {
    const std::string fifo = dir.Path("fifo.qz");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& source : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(source);
        ChannelPlan plan = BusyPlan();
        const auto started = std::chrono::steady_clock::now();
        const PlanFileResult r = LoadPlanFile(source, Language::Chinese, plan);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        EXPECT_EQ(r.status, Status::CannotOpen);
        EXPECT_EQ(r.message, "Cannot open file \"" + source + "\". It is not a regular file");
        EXPECT_EQ(plan, BusyPlan());
    }
}

TEST_F(PlanFileFaults, UnreadableFileIsReportedAndChangesNothing) {
    test::WriteFile(path, StartupFile());
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const bool reported = test::RunAsPlainUser([this] {
        ChannelPlan plan = BusyPlan();
        const PlanFileResult r = LoadPlanFile(path, Language::Chinese, plan);
        return r.status == Status::CannotOpen &&
               r.message == "Cannot open file \"" + path + "\". Permission denied" &&
               plan == BusyPlan();
    });
    EXPECT_TRUE(reported);
}

TEST_F(PlanFileFaults, SaveIntoAFolderWithoutWriteAccessKeepsTheOldFile) {
    test::WriteFile(path, "old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const bool reported = test::RunAsPlainUser([this] {
        const PlanFileResult r = SavePlanFile(BusyPlan(), Language::Chinese, path);
        return r.status == Status::CannotCreate &&
               r.message == "Cannot create file \"" + path + "\". Permission denied";
    });
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    EXPECT_TRUE(reported);
    EXPECT_EQ(test::ReadFile(path), "old\r\n");
    EXPECT_EQ(test::ListDir(dir.path()), "plan.qz ");
}

// A real full disk, not a file-size limit: the write or the flush fails with ENOSPC.
TEST_F(PlanFileFaults, SaveOntoAFullDiskKeepsTheOldFile) {
    test::SmallTmpfs disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string target = disk.Path("plan.qz");
    test::WriteFile(target, "old\r\n");
    disk.Fill();
    ChannelPlan plan = BusyPlan();
    plan.Features(Language::Chinese).EmbeddedMessage2 = std::string(8000, 'x');

    const PlanFileResult r = SavePlanFile(plan, Language::Chinese, target);
    EXPECT_EQ(r.status, Status::CannotCreate);
    EXPECT_EQ(r.message, "Cannot create file \"" + target + "\". No space left on device");
    EXPECT_EQ(test::ReadFile(target), "old\r\n");
    fs::remove(disk.Path("filler"));
    EXPECT_EQ(test::ListDir(disk.Path("")), "plan.qz ") << "no temporary file is left";
}

}  // namespace
}  // namespace fw
