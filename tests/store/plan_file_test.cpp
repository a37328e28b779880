/*
 * Checks that plan files are saved and loaded correctly. SavePlanFile must reproduce the reference
 * start-up file byte for byte, and a save-load-save cycle must settle after the first load.
 * LoadPlanFile must convert a file written in the other language, accept mixed line endings and
 * control bytes that came from a decoded radio image, and leave the caller's plan untouched
 * whenever it reports a failure. Saves are checked for keeping the old file when a write fails,
 * for writing through a symlink with the file's permissions kept, and for leaving no temporary
 * file behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "image/codec.h"
#include "model/gbk.h"
#include "store/plan_file.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

// Folder of the reference plan files that the tests compare against and load.
const std::string kData = FW_TEST_DATA_DIR;

// Splits on CRLF only, the ending the saved files use; a lone CR or LF stays inside a line, and
// each line is returned without its ending.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// A plan with something in every field, ready for a round trip.
ChannelPlan BusyPlan() {
    // Starts from the start-up plan, so every field not set below keeps its default.
    ChannelPlan plan = StartupPlan();
    auto& ch = plan.Channels[0];
    ch.RxFrequency = "435.12500";
    // An empty cell, which the first round trip turns into a single blank.
    ch.TxFrequency = "";
    ch.RxTone = Gbk("无");
    ch.TxTone = "D023N";
    ch.TxPower = Gbk("高");
    ch.Bandwidth = Gbk("窄带");
    ch.ScanAdd = Gbk("有");
    // Quotes and a comma check that a cell needing quoting survives the round trip.
    ch.SignallingMode = "a \"quoted\", text";
    ch.PttId = Gbk("开");
    auto& f = plan.Features(Language::Chinese);
    f.ScramblerBackup = true;
    f.Beep = false;
    f.Pf1Key = Gbk("扫描");
    f.Pf2Key = Gbk("监听");
    f.EmbeddedMessage1 = "Hello, \"radio\"";
    plan.Dtmf.ClearToTranspond = true;
    plan.Dtmf.AutodialMemory[7] = "#123*";
    return plan;
}

class PlanFileTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    std::string path = dir.Path("plan.qz");
};

TEST_F(PlanFileTest, SavesTheStartupPlanByteForByte) {
    ASSERT_TRUE(SavePlanFile(StartupPlan(), Language::Chinese, path).ok());
    const std::string text = test::ReadFile(path);
    // The reference file is the exact expected output for the start-up plan saved in Chinese.
    EXPECT_EQ(text, test::ReadFile(kData + "/startup_zh.qz"));
    auto lines = Lines(text);
    ASSERT_EQ(lines.size(), 64u);
    EXPECT_EQ(lines[0], "qz_tmr33cV1.1");
    EXPECT_EQ(lines[2], Gbk("信道,接收频率,发射频率,QT/DQT解码,QT/DQT编码,发射功率,宽/窄,扫描添加,"
                            "数字亚音模式,\"PTT ID\""));
    EXPECT_EQ(lines[4], "2,,,,,,,,,");
    // ListDir lists each name followed by a blank, so a folder holding one file reads "plan.qz ".
    EXPECT_EQ(test::ListDir(dir.path()), "plan.qz ");  // no temporary file left
}

TEST_F(PlanFileTest, SaveLoadSaveIsStable) {
    const ChannelPlan plan = BusyPlan();
    ASSERT_TRUE(SavePlanFile(plan, Language::Chinese, path).ok());
    ChannelPlan loaded = StartupPlan();
    PlanFileResult r = LoadPlanFile(path, Language::Chinese, loaded);
    ASSERT_TRUE(r.ok()) << r.message;
    // Nothing is converted because the file's language matches the interface's.
    EXPECT_FALSE(r.converted);
    EXPECT_TRUE(r.fileLanguageKnown);
    // Everything comes back; empty cells now hold a single blank.
    EXPECT_EQ(loaded.Features(Language::Chinese), plan.Features(Language::Chinese));
    EXPECT_EQ(loaded.Dtmf, plan.Dtmf);
    EXPECT_EQ(loaded.Titles, plan.Titles);
    EXPECT_EQ(loaded.Channels[0].SignallingMode, "a \"quoted\", text");
    // Empty cells load as a single blank, so the first round trip is not an exact copy of the
    // plan.
    EXPECT_EQ(loaded.Channels[0].TxFrequency, " ");
    // Channel numbers are kept; only the empty data cells turn into blanks.
    EXPECT_EQ(loaded.Channels[5].ChannelNumber, "6");
    EXPECT_EQ(loaded.Channels[5].RxFrequency, " ");

    ASSERT_TRUE(SavePlanFile(loaded, Language::Chinese, path).ok());
    const std::string second = test::ReadFile(path);
    // Those blanks are now written quoted, so the second file differs from the first; from here on
    // save and load must give the same text.
    EXPECT_EQ(Lines(second)[4], "2,\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \",\" \"");
    ChannelPlan again = StartupPlan();
    ASSERT_TRUE(LoadPlanFile(path, Language::Chinese, again).ok());
    EXPECT_EQ(again, loaded);
    ASSERT_TRUE(SavePlanFile(again, Language::Chinese, path).ok());
    // The third save matches the second byte for byte, so the format has settled after one load.
    EXPECT_EQ(test::ReadFile(path), second);
}

TEST_F(PlanFileTest, EnglishFileIntoTheChineseInterface) {
    ChannelPlan plan = StartupPlan();
    // An English file loaded into the Chinese interface, so its language texts are translated and
    // converted is set.
    PlanFileResult r = LoadPlanFile(kData + "/english_plan.qz", Language::Chinese, plan);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.fileLanguage, Language::English);
    EXPECT_TRUE(r.converted);
    EXPECT_EQ(r.title, "Brennic对讲机写频软件 V1.2");

    EXPECT_EQ(plan.Titles[3], Gbk("QT/DQT 解码"));
    EXPECT_EQ(plan.Titles[8], Gbk("数字亚音模式"));
    EXPECT_EQ(plan.Titles[9], "PTT ID");
    const ChannelEntry& c1 = plan.Channels[0];
    EXPECT_EQ(c1.RxTone, Gbk("无"));
    // A tone given as a number is not language text and stays as it is.
    EXPECT_EQ(c1.TxTone, "67.0");
    EXPECT_EQ(c1.TxPower, Gbk("高"));
    EXPECT_EQ(c1.Bandwidth, Gbk("宽带"));
    EXPECT_EQ(c1.ScanAdd, Gbk("有"));
    EXPECT_EQ(c1.SignallingMode, Gbk("特殊信令"));
    EXPECT_EQ(c1.PttId, Gbk("关"));
    const ChannelEntry& c2 = plan.Channels[1];
    // Empty cells still come back as a blank after conversion.
    EXPECT_EQ(c2.TxFrequency, " ");
    EXPECT_EQ(c2.ScanAdd, Gbk("无"));
    EXPECT_EQ(c2.SignallingMode, Gbk("正常信令"));
    EXPECT_EQ(c2.PttId, Gbk("开"));

    const OptionalFeatures& en = plan.Features(Language::English);
    const OptionalFeatures& zh = plan.Features(Language::Chinese);
    // The English feature set keeps the file's text while the Chinese set gets the translation;
    // both sets live in the same plan.
    EXPECT_EQ(en.Pf1Key, "Scan+Temporary Delete");
    EXPECT_EQ(zh.Pf1Key, Gbk("扫描+暂时删除"));
    EXPECT_EQ(zh.Pf2Key, Gbk("监听"));
    EXPECT_EQ(zh.TimeOutTimer, "120");
    EXPECT_EQ(zh.TotPreAlert, Gbk("关"));
    EXPECT_EQ(zh.MicSensitivity, Gbk("高"));
    EXPECT_EQ(zh.VoiceAnnunciation, Gbk("英文"));
    EXPECT_EQ(zh.PttIdTiming, Gbk("发射结束"));
    // The quotes inside the message are kept as part of the text.
    EXPECT_EQ(zh.EmbeddedMessage1, "\"Hello, radio\"");
    EXPECT_EQ(zh.EmbeddedMessage2, " ");
    EXPECT_TRUE(zh.ScramblerActivation);
    EXPECT_FALSE(zh.Beep);
    EXPECT_TRUE(zh.VoxProceedTone);

    EXPECT_EQ(plan.Dtmf.DCodeAssignment, Gbk("D码"));
    EXPECT_EQ(plan.Dtmf.CallAlert, Gbk("连续"));
    EXPECT_EQ(plan.Dtmf.Transpond, Gbk("ID码"));
    EXPECT_EQ(plan.Dtmf.FirstDigitDelay, "550");
    EXPECT_EQ(plan.Dtmf.IdCode, "12345");
    EXPECT_FALSE(plan.Dtmf.DtmfSideTone);
    EXPECT_TRUE(plan.Dtmf.ClearToTranspond);
    EXPECT_EQ(plan.Dtmf.AutodialMemory[1], " ");

    // The next save is Chinese.
    ASSERT_TRUE(SavePlanFile(plan, Language::Chinese, path).ok());
    auto lines = Lines(test::ReadFile(path));
    EXPECT_EQ(lines[1], "0");
    // The converted first channel is written with the Chinese words, so a converted plan saves as
    // a plain Chinese file.
    EXPECT_EQ(lines[3], Gbk("1,435.12500,435.12500,无,67.0,高,宽带,有,特殊信令,关"));
}

TEST_F(PlanFileTest, FailuresLeaveThePlanUnchanged) {
    const std::string full = test::ReadFile(kData + "/english_plan.qz");
    // Returns the first n lines of the English file with their LF endings, for cutting the file
    // short at a chosen line.
    auto firstLines = [&](int n) {
        size_t at = 0;
        for (int i = 0; i < n; ++i)
            at = full.find('\n', at) + 1;
        return full.substr(0, at);
    };
    std::string unknownLanguage = firstLines(30);
    // Index 14 is the language line's only byte, right after the 13-character magic line and its
    // LF; 'x' names no language, so the loader passes over the feature lines.
    unknownLanguage[14] = 'x';
    struct Case {
        const char* name;
        std::string text;
        PlanFileResult::Status status;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", PlanFileResult::Status::Truncated, "List index out of bounds (0)"},
        {"magic only", firstLines(1), PlanFileResult::Status::Truncated,
         "List index out of bounds (2)"},
        {"ten lines", firstLines(10), PlanFileResult::Status::Truncated,
         "List index out of bounds (10)"},
        {"in the features", firstLines(30), PlanFileResult::Status::Truncated,
         "List index out of bounds (30)"},
        {"features skipped", unknownLanguage, PlanFileResult::Status::Truncated,
         "List index out of bounds (42)"},
        {"last line missing", firstLines(63), PlanFileResult::Status::Truncated,
         "List index out of bounds (63)"},
        {"NUL ends the text", firstLines(40) + '\0' + full.substr(firstLines(40).size()),
         PlanFileResult::Status::Truncated, "List index out of bounds (40)"},
        {"wrong type", " qz_tmr33cV1.1\n" + full.substr(14), PlanFileResult::Status::WrongType,
         "类 型 错 误！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFile(path, c.text);
        ChannelPlan plan = BusyPlan();
        PlanFileResult r = LoadPlanFile(path, Language::Chinese, plan);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.message, c.message);
        // Whichever step failed, the caller's plan is left exactly as it was.
        EXPECT_EQ(plan, BusyPlan());
    }

    // The magic line is compared case by case: capitals make the type wrong, and with the English
    // interface the message and caption come in English.
    test::WriteFile(path, "QZ_TMR33CV1.1\n");
    ChannelPlan plan = BusyPlan();
    PlanFileResult r = LoadPlanFile(path, Language::English, plan);
    EXPECT_EQ(r.message, "Error Type ！");
    EXPECT_EQ(r.caption, "Error");

    r = LoadPlanFile(dir.Path("missing.qz"), Language::Chinese, plan);
    EXPECT_EQ(r.status, PlanFileResult::Status::CannotOpen);
    EXPECT_EQ(r.message,
              "Cannot open file \"" + dir.Path("missing.qz") + "\". No such file or directory");
    // A folder cannot be opened as a plan either, and none of these failures touch the plan.
    r = LoadPlanFile(dir.path().string(), Language::Chinese, plan);
    EXPECT_EQ(r.status, PlanFileResult::Status::CannotOpen);
    EXPECT_EQ(plan, BusyPlan());
}

TEST_F(PlanFileTest, UnknownLanguageLineSkipsFeaturesButAppliesDtmf) {
    std::string text = test::ReadFile(kData + "/english_plan.qz");
    // The same offset as above; '2' is a language value the loader does not know.
    text[14] = '2';
    test::WriteFile(path, text);
    ChannelPlan plan = StartupPlan();
    PlanFileResult r = LoadPlanFile(path, Language::Chinese, plan);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r.fileLanguageKnown);
    EXPECT_FALSE(r.converted);
    // The feature lines are skipped, so both feature sets keep their start-up values.
    EXPECT_EQ(plan.FeatureSets, StartupPlan().FeatureSets);
    // With no known file language nothing is converted, so the English words are loaded as they
    // stand.
    EXPECT_EQ(plan.Dtmf.CallAlert, "Continuous");  // loaded, not converted
    EXPECT_EQ(plan.Channels[0].TxPower, "High");
}

TEST_F(PlanFileTest, CheckBoxLinesAndLineEndings) {
    // The saved form of the start-up plan, split into lines so that single lines can be replaced.
    std::string text = PlanFileText(StartupPlan(), Language::Chinese);
    std::vector<std::string> lines = Lines(text);
    // A check-box line counts as ticked only when it is exactly "1": a trailing blank or "true"
    // reads as unticked.
    lines[30] = "1 ";         // ScramblerActivation
    lines[31] = "true";       // ScramblerBackup
    lines[32] = "1";          // Beep
    lines[33] = "1";          // BatterySave
    lines[28] = Gbk("扫描");  // Pf1Key and Pf2Key are separate lines
    lines[29] = Gbk("监听");
    // Lines end with CR, LF and CRLF in turn, so every kind of ending appears in the file.
    const char* endings[] = {"\r", "\n", "\r\n"};
    std::string mixed;
    for (size_t i = 0; i < lines.size(); ++i) {
        // A lone CR before an empty line would pair with its LF.
        const bool nextEmpty = i + 1 < lines.size() && lines[i + 1].empty();
        mixed += lines[i] + (nextEmpty ? "\r\n" : endings[i % 3]);
    }
    test::WriteFile(path, mixed);
    ChannelPlan plan = StartupPlan();
    ASSERT_TRUE(LoadPlanFile(path, Language::Chinese, plan).ok());
    const auto& f = plan.Features(Language::Chinese);
    EXPECT_FALSE(f.ScramblerActivation);
    EXPECT_FALSE(f.ScramblerBackup);
    EXPECT_TRUE(f.Beep);
    EXPECT_TRUE(f.BatterySave);
    EXPECT_EQ(f.Pf1Key, Gbk("扫描"));
    EXPECT_EQ(f.Pf2Key, Gbk("监听"));
}

// A radio's message area may hold NUL bytes and its ID code CR or LF; the file keeps them as
// blanks and everything after them survives.
TEST_F(PlanFileTest, ControlBytesFromTheRadioDoNotBreakTheFile) {
    // An image filled with 0xFF, with one channel record copied in and a few areas overwritten,
    // decodes into a plan whose texts hold NUL, CR and LF bytes.
    MemoryImage m;
    m.fill(0xFF);
    const uint8_t record[] = {0x00, 0x25, 0x51, 0x43, 0x00, 0x25, 0x51, 0x43,
                              0x9E, 0x02, 0x9E, 0x02, 0x00, 0x3F, 0xA0, 0x00};
    std::copy(std::begin(record), std::end(record), m.begin() + 0x010);
    // 32 NUL bytes, which decode as the first embedded message, as the assertion below checks.
    std::fill(m.begin() + 0x300, m.begin() + 0x320, 0x00);
    const char id[] = {'1', '\r', '\n', '4', '\n', '6'};
    std::copy(std::begin(id), std::end(id), m.begin() + 0x120);
    const char code[] = "1\r2";
    std::copy(code, code + 3, m.begin() + 0x140);
    ChannelPlan plan = StartupPlan();
    DecodeImage(m, Language::Chinese, plan);
    ASSERT_EQ(plan.Features(Language::Chinese).EmbeddedMessage1, std::string(32, '\0'));

    ASSERT_TRUE(SavePlanFile(plan, Language::Chinese, path).ok());
    // Still 64 lines: the CR and LF bytes in the ID code did not split a line.
    EXPECT_EQ(Lines(test::ReadFile(path)).size(), 64u);
    ChannelPlan loaded = StartupPlan();
    PlanFileResult r = LoadPlanFile(path, Language::Chinese, loaded);
    ASSERT_TRUE(r.ok()) << r.message;

    ChannelPlan expected = plan;
    // Expected after reloading: every NUL, CR and LF has become a blank, and every empty grid cell
    // holds a blank, as in any round trip.
    expected.Features(Language::Chinese).EmbeddedMessage1 = std::string(32, ' ');
    expected.Features(Language::Chinese).BeginOfTxCode = "1 2";
    // Each of the three control bytes in the ID code becomes its own blank, so the CRLF pair turns
    // into two blanks.
    expected.Dtmf.IdCode = "1  4 6";
    for (auto& ch : expected.Channels) {
        // ch[c] reaches a channel's cells by column, so this loop covers all kColumnCount of them.
        for (int c = 0; c < kColumnCount; ++c) {
            if (ch[c].empty())
                ch[c] = " ";
        }
    }
    EXPECT_EQ(loaded, expected);
}

TEST_F(PlanFileTest, FailedSaveKeepsTheOldFile) {
    test::WriteFile(path, "old contents\r\n");
    // A file-size limit makes the write fail part-way, as a full disk would.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // Only the child gets the limit, so the parent can check the file afterwards without it.
    if (child == 0) {
        // Ignored so that going past the limit makes the write fail with EFBIG instead of killing
        // the child.
        signal(SIGXFSZ, SIG_IGN);
        // 100 bytes: the old file is 14 bytes and the new plan text is far longer, so its write
        // fails part-way.
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        PlanFileResult r = SavePlanFile(BusyPlan(), Language::Chinese, path);
        const bool expected = r.status == PlanFileResult::Status::CannotCreate &&
                              r.message == "Cannot create file \"" + path + "\". File too large";
        // _exit leaves the child without running the test framework's teardown; the result goes
        // back as the exit code.
        _exit(expected ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The old file is still whole and no temporary file remains after the failed save.
    EXPECT_EQ(test::ReadFile(path), "old contents\r\n");
    EXPECT_EQ(test::ListDir(dir.path()), "plan.qz ");

    // A target folder that does not exist gives the same status, with the system's reason in the
    // message.
    PlanFileResult r = SavePlanFile(BusyPlan(), Language::Chinese, dir.Path("no/such/dir.qz"));
    EXPECT_EQ(r.status, PlanFileResult::Status::CannotCreate);
    EXPECT_EQ(r.message, "Cannot create file \"" + dir.Path("no/such/dir.qz") +
                             "\". No such file or directory");
}

TEST_F(PlanFileTest, SaveReplacesThroughASymlinkAndKeepsPermissions) {
    const std::string real = dir.Path("real.qz");
    test::WriteFile(real, "old");
    chmod(real.c_str(), 0640);
    // path becomes a link to real, so the save has to go through the link.
    std::filesystem::create_symlink(real, path);
    ASSERT_TRUE(SavePlanFile(StartupPlan(), Language::Chinese, path).ok());
    // The link is still a link afterwards, and the file it points to holds the new text and keeps
    // its 0640 mode.
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(test::ReadFile(real), test::ReadFile(kData + "/startup_zh.qz"));
    EXPECT_EQ(std::filesystem::status(real).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

}  // namespace
}  // namespace fw
