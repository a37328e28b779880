/*
 * Tests SettingsStore against real files in a fresh temporary folder for each test. Each test
 * builds a settings path two folders below that root, runs LoadAtStart, the Save calls and the
 * accessors, and then compares the returned message lists and the exact bytes on disk. Fault cases
 * come from narrowed permissions, a fifo, a file standing where the folder belongs, a file-size
 * limit and a symbolic link. Checks that root would pass anyway run in a forked child as an
 * ordinary user. Two free-standing tests cover the default path taken from XDG_CONFIG_HOME and
 * ScrambleAccessCode.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "store/settings_file.h"
#include "store/settings_store.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

// Several cases compare whole file contents with this key line, so it must match what the store
// writes byte for byte.
const std::string kKeyLine = "[\\ZNTV1.0_writereg]\n";
// FileWithoutTheKeyGetsItAndKeepsTheRest shows the store writes this header above any sections
// already in the file; files that are only read keep no header.
const std::string kHeaderLine =
    "# freqwriter settings: [key], then one value a line: name = string \"text\" or name = dword "
    "number\n";

std::string ReadText(const fs::path& path) {
    // Binary mode returns line endings and zero bytes unchanged, so comparisons are byte-exact.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteText(const fs::path& path, const std::string& text) {
    // Missing parent folders are created first, so cases can write to path_ right after the config
    // folder has been removed.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place and creates the folder with mode 0700, which gives
        // each test its own root.
        std::string pattern = (fs::temp_directory_path() / "fw_settings_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        // Only the path is set here: each test starts with neither the two folders nor the file.
        path_ = root_ / "config" / "freqwriter" / "settings.conf";
    }
    void TearDown() override {
        // Some tests narrow folder modes, for example to read and search only. owner_all is
        // restored on every folder first, so remove_all can list and delete their contents.
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            if (entry.is_directory())
                fs::permissions(entry.path(), fs::perms::owner_all);
        }
        fs::remove_all(root_);
    }
    // Files in the settings folder besides the settings file (left-over temporary files).
    int StrayFiles() const {
        int n = 0;
        for (const auto& entry : fs::directory_iterator(path_.parent_path())) {
            // The comparison yields 0 or 1, so every entry other than path_ counts, folders
            // included. The folder must exist, or the iterator throws.
            n += entry.path() != path_;
        }
        return n;
    }

    // Runs `check` in a child process under an ordinary user id, since root ignores file
    // permissions. The child's verdict is its exit status.
    void ExpectAsPlainUser(const std::function<bool()>& check) {
        // This is the unprivileged id the child drops to when the test runs as root.
        constexpr uid_t kNobody = 65534;
        // As root, the whole tree is handed to that id first. The child then owns the files, so
        // the owner permission bits are the ones checked, just as for an ordinary user who created
        // them.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(root_.c_str(), kNobody, kNobody), 0);
            for (const auto& entry : fs::recursive_directory_iterator(root_)) {
                // lchown changes a symbolic link itself rather than its target.
                ASSERT_EQ(::lchown(entry.path().c_str(), kNobody, kNobody), 0);
            }
        }
        // EXPECT_EXIT runs the block in a separate process, so setuid never affects the rest of
        // the run. Exit 2 means the id could not be dropped, 1 means check returned false, and
        // only 0 passes.
        EXPECT_EXIT(
            {
                if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
                    std::_Exit(2);
                }
                std::_Exit(check() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }

    fs::path root_;
    fs::path path_;
};

using Messages = std::vector<std::string>;

TEST_F(SettingsStoreTest, FirstStartWritesTypedDefaultsAndSecondStartReadsThem) {
    SettingsStore first(path_.string());
    EXPECT_EQ(first.LoadAtStart(), Messages{});
    EXPECT_EQ(first.PortName(), "COM1");
    EXPECT_EQ(first.StoredAccessCode(), "597082");
    // A first start writes the header, the key and three values in this order: language as dword
    // 0, port COM1, and the access code in stored form. The last test shows that form is
    // ScrambleAccessCode("402917").
    EXPECT_EQ(ReadText(path_), kHeaderLine + kKeyLine +
                                   "temp2 = dword 0\n"
                                   "temp1 = string \"COM1\"\n"
                                   "temp4 = string \"597082\"\n");
    // The masked permission bits of the created folder must be exactly owner read, write and
    // search, that is 0700.
    EXPECT_EQ(fs::status(path_.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);

    // English chosen in the language dialog; the next start reads the port and code only.
    EXPECT_EQ(first.SaveLanguage(true), Messages{});
    // The whole text is kept so the second start can be shown to leave the file byte for byte as
    // it was.
    const std::string afterLanguage = ReadText(path_);
    EXPECT_NE(afterLanguage.find("temp2 = dword 1\n"), std::string::npos);

    SettingsStore second(path_.string());
    EXPECT_EQ(second.LoadAtStart(), Messages{});
    EXPECT_EQ(second.PortName(), "COM1");
    EXPECT_EQ(second.StoredAccessCode(), "597082");
    EXPECT_EQ(ReadText(path_), afterLanguage);
    EXPECT_EQ(StrayFiles(), 0);
}

// A settings file kept elsewhere (in a dotfiles folder) and linked into place is written
// through the link: the link stays and its file gets the values, with its mode.
TEST_F(SettingsStoreTest, SymbolicLinkIsWrittenThrough) {
    const fs::path kept = root_ / "dotfiles" / "freqwriter.conf";
    // The kept file holds only the port line and gets mode 0640. The link at path_ points to it
    // with an absolute target.
    WriteText(kept, kKeyLine + "temp1 = string \"COM2\"\n");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_directories(path_.parent_path());
    fs::create_symlink(kept, path_);

    SettingsStore store(path_.string());
    EXPECT_EQ(store.LoadAtStart(), Messages{});
    EXPECT_EQ(store.SavePortName("COM5"), Messages{});
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_NE(ReadText(kept).find("temp1 = string \"COM5\"\n"), std::string::npos);
    // Mode 0640 must survive the save, so the link's target cannot be replaced by a new file with
    // some other mode.
    EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The link itself is path_, so any temporary file left next to it would be counted here.
    EXPECT_EQ(StrayFiles(), 0);
}

TEST_F(SettingsStoreTest, ExistingKeyIsReadAsItStands) {
    const struct {
        const char* what;
        std::string file;
        const char* port;
        const char* code;
        Messages messages;
    } cases[] = {
        {"key present but empty", kKeyLine, "", "", {}},
        {"values missing", kKeyLine + "temp2 = dword 1\n", "", "", {}},
        {"access code missing",
         kKeyLine + "temp1 = string \"/dev/ttyUSB0\"\n",
         "/dev/ttyUSB0",
         "",
         {}},
        {"port of the wrong type stops the reading",
         kKeyLine + "temp1 = dword 3\n" + "temp4 = string \"597082\"\n",
         "",
         "",
         {"Invalid data type for 'temp1'"}},
        {"code of the wrong type",
         kKeyLine + "temp1 = string \"COM2\"\ntemp4 = dword 5\n",
         "COM2",
         "",
         {"Invalid data type for 'temp4'"}},
        {"temp2 is never read",
         kKeyLine + "temp2 = string \"x\"\ntemp1 = string \"COM2\"\n",
         "COM2",
         "",
         {}},
        {"other keys do not matter",
         "[other]\ntemp1 = string \"COM9\"\n" + kKeyLine + "temp1 = string \"COM2\"\n",
         "COM2",
         "",
         {}},
    };
    // Each case overwrites the same path and uses a new store, so nothing carries over between
    // cases. None of these files has the header line, yet each must come back untouched even when
    // values are missing or of the wrong type.
    for (const auto& c : cases) {
        WriteText(path_, c.file);
        SettingsStore store(path_.string());
        // With a wrong type for temp1, one message comes back and both port and code stay empty,
        // even though a valid temp4 follows. With a wrong type for temp4, the port is kept.
        EXPECT_EQ(store.LoadAtStart(), c.messages) << c.what;
        EXPECT_EQ(store.PortName(), c.port) << c.what;
        EXPECT_EQ(store.StoredAccessCode(), c.code) << c.what;
        EXPECT_EQ(ReadText(path_), c.file) << c.what << ": nothing is repaired";
    }
}

TEST_F(SettingsStoreTest, FileWithoutTheKeyGetsItAndKeepsTheRest) {
    const std::string other = "[other]\nname = string \"kept\"\n";
    WriteText(path_, other);
    SettingsStore store(path_.string());
    EXPECT_EQ(store.LoadAtStart(), Messages{});
    EXPECT_EQ(store.PortName(), "COM1");
    // The existing section stays first and unchanged. The header goes on top, and the program's
    // key with all three defaults is appended after it.
    EXPECT_EQ(ReadText(path_), kHeaderLine + other + kKeyLine +
                                   "temp2 = dword 0\ntemp1 = string \"COM1\"\n"
                                   "temp4 = string \"597082\"\n");
}

TEST_F(SettingsStoreTest, PortNamesWithOddCharactersRoundTrip) {
    // The names cover quotes, a backslash, a tab and a newline, raw high bytes, an empty name, and
    // one equal to the key line. Each must survive quoting when written and come back exactly when
    // a second store reads it.
    const std::string names[] = {
        "COM4",
        "/dev/serial/by-id/usb-Cable_Serial-if00-port0",
        "",
        "say \"x\" = \\y",
        "tab\there\nnewline",
        "\xCE\xDE\xFF",
        "[\\ZNTV1.0_writereg]",
    };
    // The same file is reused, so each writer loads what the previous round saved. A name that
    // broke the file would therefore also fail the next load, and the unchanged access code shows
    // a save touches only the port.
    for (const std::string& name : names) {
        SettingsStore writer(path_.string());
        writer.LoadAtStart();
        EXPECT_EQ(writer.SavePortName(name), Messages{});
        EXPECT_EQ(writer.PortName(), name);
        SettingsStore reader(path_.string());
        EXPECT_EQ(reader.LoadAtStart(), Messages{});
        EXPECT_EQ(reader.PortName(), name);
        EXPECT_EQ(reader.StoredAccessCode(), "597082");
    }
}

TEST_F(SettingsStoreTest, SavingRecreatesARemovedFileWithJustThatValue) {
    SettingsStore store(path_.string());
    store.LoadAtStart();
    // The folder is removed after the load, while the store still holds all three values in
    // memory.
    fs::remove_all(path_.parent_path());
    EXPECT_EQ(store.SavePortName("COM3"), Messages{});
    // The folder is made again, but the recreated file holds only the saved port, not the language
    // and code the store had loaded.
    EXPECT_EQ(ReadText(path_), kHeaderLine + kKeyLine + "temp1 = string \"COM3\"\n");
    fs::remove(path_);
    EXPECT_EQ(store.SaveLanguage(false), Messages{});
    // Likewise, only the language is written, with false stored as dword 0.
    EXPECT_EQ(ReadText(path_), kHeaderLine + kKeyLine + "temp2 = dword 0\n");
}

// A file the program cannot use is reported, its values are not used, and it is never
// overwritten: neither at start nor when a value is saved later.
TEST_F(SettingsStoreTest, UnusableFileIsReportedAndLeftAlone) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    } cases[] = {
        {"unparsable text",
         [](const fs::path& p) { WriteText(p, kKeyLine + "temp1 = string COM1\n"); },
         "line 2: a string value must be written in double quotes"},
        {"binary rubbish", [](const fs::path& p) { WriteText(p, std::string("\0\x01\xFF", 3)); },
         "line 1: a value before the first [key]"},
        {"directory in its place", [](const fs::path& p) { fs::create_directories(p); },
         "it is a directory"},
        {"pipe in its place",
         [](const fs::path& p) {
             // mkfifo creates no parent folders, unlike WriteText, so the folder is made first.
             fs::create_directories(p.parent_path());
             ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
         },
         "it is not a regular file"},
        {"far too large",
         [](const fs::path& p) { WriteText(p, kKeyLine + std::string(100000, '#')); },
         "it is larger than 65536 bytes"},
    };
    // The binary case builds its string with an explicit length of 3 so the leading zero byte is
    // kept. The large case exceeds the 65536-byte limit named in its reason.
    for (const auto& c : cases) {
        // Removing the whole config folder clears a directory or fifo left by the previous case,
        // which WriteText could not replace.
        fs::remove_all(root_ / "config");
        c.make(path_);
        // The type and, for a regular file, the bytes are taken before the store runs, so the end
        // of the loop can show nothing changed.
        const auto before = fs::status(path_).type();
        // A fifo is never read, because opening it for reading would block until a writer appears.
        const std::string content = fs::is_regular_file(path_) ? ReadText(path_) : "";
        // The case's reason goes inside the parentheses. The same text is expected at start and
        // again after each failed save.
        const std::string problem = "The settings file '" + path_.string() + "' cannot be used (" +
                                    c.reason +
                                    "). It is left unchanged and no settings are stored until it "
                                    "is corrected or removed.";

        SettingsStore store(path_.string());
        EXPECT_EQ(store.LoadAtStart(), Messages{problem}) << c.what;
        EXPECT_EQ(store.PortName(), "") << c.what;
        EXPECT_EQ(store.StoredAccessCode(), "") << c.what;

        // A failed save reports two messages: the value that failed, then the same problem.
        // PortName still returns the new port for the rest of the session.
        EXPECT_EQ(store.SavePortName("COM3"), (Messages{"Failed to set data for 'temp1'", problem}))
            << c.what;
        EXPECT_EQ(store.PortName(), "COM3") << c.what << ": used for this session";
        EXPECT_EQ(store.SaveLanguage(true), (Messages{"Failed to set data for 'temp2'", problem}))
            << c.what;

        EXPECT_EQ(fs::status(path_).type(), before) << c.what;
        if (fs::is_regular_file(path_)) {
            EXPECT_EQ(ReadText(path_), content) << c.what;
        }
        EXPECT_EQ(StrayFiles(), 0) << c.what;
    }
}

TEST_F(SettingsStoreTest, UnreadableFileIsReported) {
    WriteText(path_, kKeyLine + "temp1 = string \"COM2\"\n");
    // Mode 000 denies reading to the owner, but not to root, so the check runs in a plain-user
    // child.
    fs::permissions(path_, fs::perms::none);
    ExpectAsPlainUser([this] {
        SettingsStore store(path_.string());
        const Messages messages = store.LoadAtStart();
        const bool reported =
            messages.size() == 1 && messages[0].find("(Permission denied)") != std::string::npos;
        // at(0) throws if the save returned no messages. The child then ends abnormally, and the
        // test fails.
        return reported && store.PortName().empty() &&
               store.SavePortName("COM3").at(0) == "Failed to set data for 'temp1'";
    });
    // Read access is given back so ReadText works when the test is not root. The content must be
    // exactly what was written.
    fs::permissions(path_, fs::perms::owner_read);
    EXPECT_EQ(ReadText(path_), kKeyLine + "temp1 = string \"COM2\"\n");
}

// The folder cannot be created because a file stands where it should be; this also holds for
// root, which file permissions would not stop.
TEST_F(SettingsStoreTest, UnwritableFolderReportsEachFailedValue) {
    // A regular file takes the folder's name, so creating the folder fails with ENOTDIR for every
    // user, root included.
    WriteText(path_.parent_path(), "not a folder");
    SettingsStore store(path_.string());
    const std::string detail = "The settings file '" + path_.string() +
                               "' could not be written (cannot create the folder '" +
                               path_.parent_path().string() +
                               "': Not a directory); the settings stored before are unchanged.";
    // With no file present, the first load tries to write the defaults. It reports the failure
    // under temp2, the first value written, and keeps the defaults in memory, so PortName is still
    // COM1.
    EXPECT_EQ(store.LoadAtStart(), (Messages{"Failed to set data for 'temp2'", detail}));
    EXPECT_EQ(store.PortName(), "COM1");
    EXPECT_EQ(store.SavePortName("COM3"), (Messages{"Failed to set data for 'temp1'", detail}));
    EXPECT_EQ(store.PortName(), "COM3");
    EXPECT_EQ(store.SaveLanguage(true), (Messages{"Failed to set data for 'temp2'", detail}));
    EXPECT_EQ(ReadText(path_.parent_path()), "not a folder");
}

TEST_F(SettingsStoreTest, ReadOnlyFolderReportsFailedValue) {
    SettingsStore store(path_.string());
    ASSERT_EQ(store.LoadAtStart(), Messages{});
    const std::string before = ReadText(path_);
    // Read and search only: the file can still be read, but the folder can neither gain nor lose
    // entries.
    fs::permissions(path_.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    ExpectAsPlainUser([this] {
        SettingsStore store(path_.string());
        // The file already exists, so loading only reads and succeeds in the child.
        const bool loaded = store.LoadAtStart().empty() && store.PortName() == "COM1";
        const Messages messages = store.SavePortName("COM3");
        return loaded && messages.size() == 2 && messages[0] == "Failed to set data for 'temp1'" &&
               messages[1].find("Permission denied") != std::string::npos;
    });
    // The child has exited by now, so these checks run as the test's own user.
    EXPECT_EQ(ReadText(path_), before);
    EXPECT_EQ(StrayFiles(), 0);
}

// A write that runs out of room (here: the file size limit, as a full disk would) leaves the old
// file whole and no temporary file behind.
TEST_F(SettingsStoreTest, FailedWriteKeepsTheOldFile) {
    SettingsStore store(path_.string());
    ASSERT_EQ(store.LoadAtStart(), Messages{});
    const std::string before = ReadText(path_);

    rlimit previous{};
    // The current limit is saved so it can be restored after the save.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG, reported as "File too large",
    // instead of killing the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // This allows ten bytes beyond the current file. A 200-character port replacing COM1 adds
    // about 196 bytes, so the new content cannot be written whole.
    small.rlim_cur = before.size() + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Messages messages = store.SavePortName(std::string(200, 'P'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // The limit and the handler are both restored before the asserts, since a failing ASSERT would
    // otherwise end the test with them still in force.
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Failed to set data for 'temp1'");
    EXPECT_NE(messages[1].find("File too large"), std::string::npos) << messages[1];
    EXPECT_EQ(ReadText(path_), before);
    EXPECT_EQ(StrayFiles(), 0);

    // A new store still reads the old port, so the failed save left a complete, readable file.
    SettingsStore again(path_.string());
    EXPECT_EQ(again.LoadAtStart(), Messages{});
    EXPECT_EQ(again.PortName(), "COM1");
}

TEST(SettingsStorePath, FollowsXdgConfigHome) {
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    const std::string previous = saved ? saved : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";

    ::setenv("XDG_CONFIG_HOME", "/some/where", 1);
    EXPECT_EQ(SettingsStore::DefaultFilePath(), "/some/where/freqwriter/settings.conf");
    // A default-constructed store uses the same path as DefaultFilePath.
    EXPECT_EQ(SettingsStore().FilePath(), "/some/where/freqwriter/settings.conf");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    // A relative value is ignored, and HOME/.config is used, just as when the variable is unset.
    EXPECT_EQ(SettingsStore::DefaultFilePath(), home + "/.config/freqwriter/settings.conf");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SettingsStore::DefaultFilePath(), home + "/.config/freqwriter/settings.conf");

    // The variable is restored only if it was set before; otherwise it stays unset from the line
    // above.
    if (saved)
        ::setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
}

TEST(ScrambleAccessCode, IsItsOwnInverse) {
    EXPECT_EQ(ScrambleAccessCode("402917"), "597082");
    // Each digit d becomes 9 − d, and other characters are kept, as the letters and dash in the
    // next case show. Applying it twice therefore returns the input, which the loop checks for
    // several codes.
    EXPECT_EQ(ScrambleAccessCode("0123456789"), "9876543210");
    EXPECT_EQ(ScrambleAccessCode("A1-b"), "A8-b");
    for (const std::string code : {"", "402917", "0000000000", "12ab#9", "\xCE\xDE"}) {
        EXPECT_EQ(ScrambleAccessCode(ScrambleAccessCode(code)), code);
    }
}

}  // namespace
}  // namespace fw
