/*
 * Exercises the image archive: where its folder lies under XDG_DATA_HOME, how KeepImage names each
 * memory image by time and kind and adds a counter rather than overwrite, how ListImageArchive
 * filters the folder and orders it newest first, and how a folder that cannot be made is reported.
 * Each test works in its own test::TempDir, and At supplies fixed times so the expected file names
 * are known in advance.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <thread>

#include "store/image_archive.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

// A 1024-byte image with every byte equal to fill, so each kept file's contents show which call
// wrote it.
std::vector<std::uint8_t> Image(std::uint8_t fill) {
    return std::vector<std::uint8_t>(1024, fill);
}

// 2026-12-12 14:30:05 local time.
std::time_t At(int second) {
    // Zeroed first so any field mktime reads but this code does not set starts at 0; tm_year
    // counts from 1900 and tm_mon from 0.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 12;
    t.tm_hour = 14;
    t.tm_min = 30;
    t.tm_sec = second;
    // -1 asks mktime to work out daylight saving itself, so the hour set here is the local hour in
    // any season.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST(ImageArchive, FolderFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, since the pointer getenv returned need not stay valid after setenv changes
    // the variable.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/data/here", 1);
    EXPECT_EQ(ImageArchiveFolder(), "/data/here/freqwriter/images");
    setenv("XDG_DATA_HOME", "relative", 1);  // ignored, as a relative one must be
    const std::string fallback = ImageArchiveFolder();
    // 31 is the length of the expected suffix; only the tail is compared because the home folder
    // in front of it differs from machine to machine.
    EXPECT_EQ(fallback.substr(fallback.size() - 31), "/.local/share/freqwriter/images");
    // Restores the variable, or removes it if it was unset, so later tests see the environment
    // they started with.
    old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}

TEST(ImageArchive, KeepsByTimeAndKindAndNeverOverwrites) {
    test::TempDir dir;
    const std::string folder = dir.Path("a/b/images");  // created on the way
    const KeptImage first = KeepImage(Image(1), ImageKind::Read, folder, At(5));
    // Same kind and same second as first, so the name is taken: the archive adds -2 here and -3 on
    // the next call.
    const KeptImage clash = KeepImage(Image(2), ImageKind::Read, folder, At(5));
    const KeptImage third = KeepImage(Image(3), ImageKind::Read, folder, At(5));
    const KeptImage written = KeepImage(Image(4), ImageKind::Written, folder, At(6));
    ASSERT_TRUE(first.ok() && clash.ok() && third.ok() && written.ok()) << first.error;
    EXPECT_EQ(first.path, folder + "/20261212-143005-read.bin");
    EXPECT_EQ(clash.path, folder + "/20261212-143005-read-2.bin");
    EXPECT_EQ(third.path, folder + "/20261212-143005-read-3.bin");
    EXPECT_EQ(written.path, folder + "/20261212-143006-written.bin");
    EXPECT_EQ(test::ReadFile(first.path), std::string(1024, '\1'));
    EXPECT_EQ(test::ReadFile(clash.path), std::string(1024, '\2'));

    std::string error;
    // The result is either a list or nothing; when it is nothing, error holds the reason.
    const auto list = ListImageArchive(folder, error);
    ASSERT_TRUE(list) << error;
    std::vector<std::string> names;
    for (const auto& image : *list)
        names.push_back(image.name);
    // Newest first: the written image is one second later, and within one second a higher counter
    // sorts ahead of a lower one, with the plain name last.
    const std::vector<std::string> newestFirst{
        "20261212-143006-written.bin", "20261212-143005-read-3.bin", "20261212-143005-read-2.bin",
        "20261212-143005-read.bin"};
    EXPECT_EQ(names, newestFirst);
    // The stamp is the name's time written out with dashes and colons, and the kind is read back
    // from the name's suffix.
    EXPECT_EQ(list->front().stamp, "2026-12-12 14:30:06");
    EXPECT_EQ(list->front().kind, ImageKind::Written);
}

// Eight threads keep an image at the same second into one folder that does not exist yet; each
// must get a distinct file holding its own bytes.
TEST(ImageArchive, ThreadsKeepingAtOnceGetOneFileEach) {
    test::TempDir dir;
    std::vector<std::thread> threads;
    std::vector<KeptImage> kept(8);
    for (int i = 0; i < 8; ++i) {
        // i is captured by value; kept is shared, but each thread writes only its own slot, so no
        // lock is needed.
        threads.emplace_back([&, i] {
            kept[i] = KeepImage(Image(static_cast<std::uint8_t>(i)), ImageKind::Read,
                                dir.Path("images"), At(7));
        });
    }
    for (auto& t : threads)
        t.join();
    std::set<std::string> paths;
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(kept[i].ok()) << kept[i].error;
        paths.insert(kept[i].path);
        EXPECT_EQ(test::ReadFile(kept[i].path), std::string(1024, static_cast<char>(i)));
    }
    // Eight distinct paths means no two threads were handed the same name.
    EXPECT_EQ(paths.size(), 8u);
}

TEST(ImageArchive, OtherFilesAreLeftOutAndAMissingFolderIsEmpty) {
    test::TempDir dir;
    std::string error;
    // A folder that does not exist lists as an empty success, not as an error.
    auto list = ListImageArchive(dir.Path("none"), error);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
    // Each of these is left out: a foreign name, a temporary suffix, a date of seven digits, an
    // unknown kind, and a -1 counter, which does not follow the naming above where the second copy
    // is -2.
    for (const char* name : {"notes.txt", "20261212-143005-read.bin.tmp", "2026121-143005-read.bin",
                             "20261212-143005-other.bin", "20261212-143005-read-1.bin"})
        test::WriteFile(dir.Path(name), "x");
    test::WriteFile(dir.Path("20261212-143005-read.bin"), std::string(1024, '\0'));
    list = ListImageArchive(dir.path().string(), error);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().name, "20261212-143005-read.bin");
}

TEST(ImageArchive, AFolderThatCannotBeCreatedIsOneClearReason) {
    test::TempDir dir;
    test::WriteFile(dir.Path("file"), "x");  // a file where a folder should be
    const KeptImage kept = KeepImage(Image(0), ImageKind::Read, dir.Path("file/images"), At(1));
    EXPECT_FALSE(kept.ok());
    EXPECT_NE(kept.error.find("cannot create the image archive \"" + dir.Path("file/images")),
              std::string::npos)
        << kept.error;
    // The reason must fit on a single line.
    EXPECT_EQ(kept.error.find('\n'), std::string::npos);
    // The same uncreatable path also makes PrepareImageArchive return a value rather than an empty
    // result.
    EXPECT_TRUE(PrepareImageArchive(dir.Path("file/images")).has_value());
}

}  // namespace
}  // namespace fw
