// The settings file on a disk that is really full (the store's own tests use a file-size
// limit): the old file stays whole, the failure is reported, and nothing is left behind.
#include <gtest/gtest.h>

#include <filesystem>

#include "store/settings_store.h"
#include "support/fault_support.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

TEST(SettingsFaults, SaveOntoAFullDiskKeepsTheOldFile) {
    test::SmallTmpfs disk;
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string path = disk.Path("config/freqwriter/settings");
    SettingsStore store(path);
    ASSERT_TRUE(store.LoadAtStart().empty());
    const std::string before = test::ReadFile(path);
    disk.Fill();

    const std::vector<std::string> messages = store.SavePortName(std::string(4000, 'P'));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Failed to set data for 'temp1'");
    EXPECT_NE(messages[1].find("No space left on device"), std::string::npos) << messages[1];
    EXPECT_EQ(test::ReadFile(path), before);
    EXPECT_EQ(test::ListDir(std::filesystem::path(path).parent_path()), "settings ");

    SettingsStore again(path);
    EXPECT_TRUE(again.LoadAtStart().empty());
    EXPECT_EQ(again.PortName(), "COM1");
}

}  // namespace
}  // namespace fw
