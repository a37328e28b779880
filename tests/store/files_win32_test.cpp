// Windows: plan files through wide-character paths, the atomic replacement, and the refusals of
// the whole-file read, in the words the Linux build uses.
#include <gtest/gtest.h>

#include "model/gbk.h"
#include "store/atomic_file.h"
#include "store/plan_file.h"
#include "store/win32_files.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

const std::string kData = FW_TEST_DATA_DIR;

class WindowsFiles : public ::testing::Test {
  protected:
    test::TempDir dir;
    // UTF-8 throughout: the program's paths are UTF-8 and become UTF-16 at the system's calls.
    std::string folder = dir.path().string() + "\\计划";
    // The path is UTF-8 with backslashes and lies inside the Chinese-named folder that SetUp
    // makes.
    std::string path = folder + "\\频道.qz";

    // MakeFolders returns 0 on success.
    void SetUp() override { ASSERT_EQ(win32::MakeFolders(folder), 0u); }

    std::string Read(const std::string& file) {
        FileContents contents = ReadWholeFile(file);
        EXPECT_TRUE(contents.ok) << contents.reason;
        return contents.bytes;
    }
    // Lists the folder through its wide path and turns each name back into UTF-8, each followed by
    // a space.
    std::string Entries() {
        std::string names;
        for (const auto& entry : std::filesystem::directory_iterator(win32::Widen(folder)))
            names += win32::Narrow(entry.path().filename().wstring()) + " ";
        return names;
    }
};

TEST_F(WindowsFiles, PlanUnderAChinesePathIsSavedByteForByteAndLoadsBack) {
    // The Chinese plan saved under a Chinese path must equal startup_zh.qz byte for byte.
    ASSERT_TRUE(SavePlanFile(StartupPlan(), Language::Chinese, path).ok());
    EXPECT_EQ(Read(path), Read(kData + "/startup_zh.qz"));
    EXPECT_EQ(Entries(), "频道.qz ");

    ChannelPlan plan = StartupPlan();
    // The key is changed first, so a successful load can be seen putting the saved value back.
    plan.Features(Language::Chinese).Pf1Key = "x";
    const PlanFileResult loaded = LoadPlanFile(path, Language::Chinese, plan);
    ASSERT_TRUE(loaded.ok()) << loaded.message;
    EXPECT_EQ(plan.Features(Language::Chinese), StartupPlan().Features(Language::Chinese));

    // Saving again replaces the file in place and leaves no temporary file.
    const std::string first = Read(path);
    ASSERT_TRUE(SavePlanFile(StartupPlan(), Language::Chinese, path).ok());
    EXPECT_EQ(Read(path), first);
    EXPECT_EQ(Entries(), "频道.qz ");
}

TEST_F(WindowsFiles, FailedReplacementKeepsTheOldFile) {
    ASSERT_FALSE(WriteFileAtomically(path, "old").has_value());
    const std::wstring wide = win32::Widen(path);
    // The read-only mark makes the replacement fail with "Permission denied". The old bytes stay
    // in place and no temporary file is left behind.
    ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(WriteFileAtomically(path, "new"), "Permission denied");
    SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Read(path), "old");
    EXPECT_EQ(Entries(), "频道.qz ");

    EXPECT_EQ(WriteFileAtomically(folder + "\\no\\such.qz", "x"), "No such file or directory");
}

TEST_F(WindowsFiles, WholeFileReadRefusesWhatIsNoFile) {
    struct Case {
        std::string path;
        std::string reason;
    };
    // NUL is accepted as a write target elsewhere, but the whole-file read refuses it because it
    // is not a regular file.
    const Case cases[] = {
        {folder, "Is a directory"},
        {"NUL", "It is not a regular file"},
        {folder + "\\missing.qz", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FileContents contents = ReadWholeFile(c.path);
        EXPECT_FALSE(contents.ok);
        EXPECT_EQ(contents.reason, c.reason);
    }
}

}  // namespace
}  // namespace fw
