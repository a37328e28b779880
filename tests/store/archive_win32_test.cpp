// Windows: the image archive under a folder with a Chinese name, where it is by default, and
// the checks before a write, in the words the Linux build uses.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "store/atomic_file.h"
#include "store/image_archive.h"
#include "store/win32_files.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

class WindowsArchive : public ::testing::Test {
  protected:
    test::TempDir dir;
    // The Chinese-named folder under the temporary folder is not created beforehand. KeepImage has
    // to make it on the first call.
    std::string folder = dir.path().string() + "\\映像\\images";
};

TEST_F(WindowsArchive, KeepsAndListsImagesUnderAChinesePath) {
    std::array<std::uint8_t, 1024> image{};
    image[0] = 0x5A;
    image[1023] = 0xA5;
    // Both images are kept with the same time. The second one must therefore get a name that
    // differs from the first instead of overwriting it.
    const std::time_t when = 1'800'000'000;
    const KeptImage first = KeepImage(image, ImageKind::Read, folder, when);
    ASSERT_TRUE(first.ok()) << first.error;
    const KeptImage second = KeepImage(image, ImageKind::Read, folder, when);
    ASSERT_TRUE(second.ok()) << second.error;
    EXPECT_NE(first.path, second.path);

    const FileContents kept = ReadWholeFile(first.path);
    ASSERT_TRUE(kept.ok) << kept.reason;
    EXPECT_EQ(kept.bytes, std::string(reinterpret_cast<const char*>(image.data()), image.size()));

    std::string error;
    const auto listed = ListImageArchive(folder, error);
    ASSERT_TRUE(listed) << error;
    ASSERT_EQ(listed->size(), 2u);
    // For names with equal times, the one with the later suffix counts as newer.
    EXPECT_EQ((*listed)[0].path, second.path);  // the later suffix first
    EXPECT_EQ((*listed)[1].path, first.path);
    // The first 15 characters of the name come before the kind suffix.
    EXPECT_EQ((*listed)[1].name.substr(15), "-read.bin");
}

TEST_F(WindowsArchive, FolderIsAnAbsoluteDataHomeOrElseLocalAppData) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME may be unset, which gives a null pointer; it is then restored at the end as an
    // empty string.
    const std::string before = saved != nullptr ? saved : "";
    const char* local = std::getenv("LOCALAPPDATA");
    ASSERT_NE(local, nullptr);
    struct Case {
        std::string dataHome;
        std::string folder;
    };
    // An absolute XDG_DATA_HOME is used as given. A relative or empty one falls back to
    // LOCALAPPDATA, with freqwriter\images appended in either case.
    const Case cases[] = {
        {"C:\\data", "C:\\data\\freqwriter\\images"},
        {"relative", std::string(local) + "\\freqwriter\\images"},
        {"", std::string(local) + "\\freqwriter\\images"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataHome);
        _putenv_s("XDG_DATA_HOME", c.dataHome.c_str());
        EXPECT_EQ(ImageArchiveFolder(), c.folder);
    }
    _putenv_s("XDG_DATA_HOME", before.c_str());
}

TEST_F(WindowsArchive, WritabilityIsToldBeforeTheWork) {
    const std::string file = dir.path().string() + "\\只读.qz";
    // WriteFileAtomically returns no value on success and a reason string on failure.
    ASSERT_FALSE(WriteFileAtomically(file, "old").has_value());
    ASSERT_TRUE(SetFileAttributesW(win32::Widen(file).c_str(), FILE_ATTRIBUTE_READONLY));
    struct Case {
        std::string path;
        std::optional<std::string> reason;
    };
    const Case cases[] = {
        {dir.path().string() + "\\new.qz", std::nullopt},
        {dir.path().string(), "Is a directory"},
        {file, "Permission denied"},
        {dir.path().string() + "\\missing\\new.qz", "No such file or directory"},
        {"NUL", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CheckWritable(c.path), c.reason);
    }
    // This clears the read-only mark that was set on the file above.
    SetFileAttributesW(win32::Widen(file).c_str(), FILE_ATTRIBUTE_NORMAL);
    // A device is written to, never replaced.
    EXPECT_EQ(WriteFileAtomically("NUL", "bytes"), std::nullopt);
}

}  // namespace
}  // namespace fw
