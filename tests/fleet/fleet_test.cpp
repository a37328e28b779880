// The programming station against several simulated radios on pseudo-terminals at once.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "support/link_rig.h"
#include "support/radiosim_process.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

using namespace std::chrono_literals;
using test::CliPath;
using test::RadioSimProcess;
using test::RunProcess;
namespace fs = std::filesystem;

// Splits the text at '\n'. A trailing newline adds no empty last line, while inner empty lines are
// kept. For example, "a\nb\n" gives {"a","b"}, "a\n\nb" gives {"a","","b"}, and empty text gives
// no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// The value of a string member of a JSON line written by the station.
std::string JsonField(const std::string& line, const std::string& name) {
    // The key must appear exactly as "name":" with no spaces, and the first occurrence wins. The
    // value runs to the next double quote, or to the end of the line if there is none.
    const std::string key = "\"" + name + "\":\"";
    const auto at = line.find(key);
    if (at == std::string::npos) {
        // A missing field gives an empty string. The check that the wrong-password record has no
        // image relies on this.
        return {};
    }
    const auto start = at + key.size();
    return line.substr(start, line.find('"', start) - start);
}

// Each test gets its own temporary folder. SetUp writes the simulator's image and decodes it into
// plan.qz, so every test starts with a plan matching the radios' memory.
class FleetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Kept images go into this test's own folder, never the user's.
        setenv("XDG_DATA_HOME", dir_.Path("data").c_str(), 1);
        test::WriteBytes(dir_.Path("radio.img"), test::PatternImage(3));
        // ASSERT in SetUp stops the test when decoding fails, so no test runs without a plan.
        auto decoded = RunProcess({CliPath(), "decode", dir_.Path("radio.img"), "-o", Plan()});
        ASSERT_EQ(decoded.status, 0) << decoded.err;
    }
    // Unsetting the variable keeps later tests in the same process from writing into this folder.
    void TearDown() override { unsetenv("XDG_DATA_HOME"); }

    std::string Plan() const { return dir_.Path("plan.qz"); }
    // This path sits under the XDG_DATA_HOME that SetUp points into the test folder.
    std::string Archive() const { return dir_.Path("data/freqwriter/images"); }

    // A paced radio with the test image and password 1234, plus `extra` faults.
    std::unique_ptr<RadioSimProcess> Radio(const std::string& name,
                                           std::vector<std::string> extra = {}) {
        // --link makes the simulator's terminal reachable at dir_/name, and that path is the port
        // name in the station's output and log. The --save file exists only once the radio has
        // been written.
        std::vector<std::string> args{"--image",  dir_.Path("radio.img"), "--password", "1234",
                                      "--save",   dir_.Path(name + ".saved"), "--link",
                                      dir_.Path(name)};
        args.insert(args.end(), extra.begin(), extra.end());
        auto sim = std::make_unique<RadioSimProcess>(args);
        // EXPECT rather than ASSERT, because this helper returns a value. A failed start is
        // reported, and the test goes on.
        EXPECT_TRUE(sim->Started()) << sim->Error();
        return sim;
    }

    test::TempDir dir_;
};

TEST_F(FleetTest, EachRadioEndsWithItsOwnResultAndRecord) {
    auto good = Radio("good", {"--no-pace"});
    auto silent = Radio("silent", {"--silent"});
    auto wrong = Radio("wrong", {"--no-pace", "--password", "9999"});
    // A read takes 36 replies; the 60th falls in the middle of the write's 51.
    auto hangup = Radio("hangup", {"--no-pace", "--hangup-after", "60"});
    // A radio that keeps one wrong byte of channel 1's RX frequency.
    auto corrupt = Radio("corrupt", {"--no-pace", "--corrupt-after-write", "0x11"});
    const std::string ports = dir_.Path("good") + "," + dir_.Path("silent") + "," +
                              dir_.Path("wrong") + "," + dir_.Path("hangup") + "," +
                              dir_.Path("corrupt");

    auto run = RunProcess({CliPath(), "fleet", Plan(), "--ports", ports, "--password", "1234",
                           "--log", dir_.Path("station.jsonl"), "--english"});

    // Four of the five radios fail, so the station exits with a nonzero status.
    EXPECT_NE(run.status, 0);
    const std::map<std::string, std::string> expected{
        {"good", "written and checked"},
        {"silent", "no answer"},
        {"wrong", "wrong password"},
        {"hangup", "write broke off, the radio may be half-written"},
        {"corrupt", "check failed: the radio holds other bytes"},
    };
    const auto out = Lines(run.out);
    for (const auto& [name, result] : expected) {
        // A radio's line begins with its port, two spaces, its result and two spaces. rfind(start,
        // 0) == 0 checks that prefix.
        const std::string start = dir_.Path(name) + "  " + result + "  ";
        EXPECT_TRUE(std::any_of(out.begin(), out.end(),
                                [&](const std::string& l) { return l.rfind(start, 0) == 0; }))
            << name << ":\n" << run.out;
    }
    EXPECT_NE(out.back().find("1 written and checked, 4 failed: "), std::string::npos) << run.out;
    // The check names what differs, under the radio's line.
    EXPECT_NE(run.out.find("    channel 1 RX frequency: "), std::string::npos) << run.out;

    const auto log = Lines(test::ReadFile(dir_.Path("station.jsonl")));
    // The log gets one JSON line per radio, five in all.
    ASSERT_EQ(log.size(), 5u);
    std::map<std::string, std::string> recordOf;
    for (const auto& line : log) {
        // Records are keyed by their port field. Two records for one port would keep only the
        // last.
        recordOf[JsonField(line, "port")] = line;
    }
    EXPECT_EQ(JsonField(recordOf[dir_.Path("good")], "result"), "written-and-checked");
    EXPECT_EQ(JsonField(recordOf[dir_.Path("silent")], "result"), "no-answer");
    EXPECT_EQ(JsonField(recordOf[dir_.Path("wrong")], "result"), "wrong-password");
    EXPECT_EQ(JsonField(recordOf[dir_.Path("hangup")], "result"), "write-broken");
    EXPECT_EQ(JsonField(recordOf[dir_.Path("corrupt")], "result"), "check-failed");
    EXPECT_NE(recordOf[dir_.Path("corrupt")].find("\"differences\":[\"channel 1 RX frequency: "),
              std::string::npos)
        << recordOf[dir_.Path("corrupt")];

    // The half-written radio's record points at the memory it held before: the way back.
    const std::string kept = JsonField(recordOf[dir_.Path("hangup")], "image");
    // The kept image lies in the archive folder and equals the image the radio held before the
    // write.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(fs::path(kept).parent_path(), fs::path(Archive()));
    EXPECT_EQ(test::ReadBytes(kept), test::PatternImage(3));
    // The good radio's record also names the image it should now hold.
    const std::string written = JsonField(recordOf[dir_.Path("good")], "written_image");
    ASSERT_FALSE(written.empty());
    // The image named in the good radio's record matches what that simulator saved.
    EXPECT_EQ(test::ReadBytes(written), test::ReadBytes(dir_.Path("good.saved")));
    // Radios that were never written have nothing kept and their memory untouched.
    EXPECT_EQ(JsonField(recordOf[dir_.Path("wrong")], "image"), "");
    EXPECT_FALSE(fs::exists(dir_.Path("wrong.saved")));
}

TEST_F(FleetTest, TheLogIsAppendedToNeverRewritten) {
    test::WriteFile(dir_.Path("station.jsonl"), "{\"earlier\":1}\n");
    auto good = Radio("good", {"--no-pace"});
    auto run = RunProcess({CliPath(), "fleet", Plan(), "--ports", dir_.Path("good"),
                           "--password", "1234", "--log", dir_.Path("station.jsonl")});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto log = Lines(test::ReadFile(dir_.Path("station.jsonl")));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "{\"earlier\":1}");
    EXPECT_EQ(JsonField(log[1], "result"), "written-and-checked");
    // Without --english, the summary is checked in Chinese.
    EXPECT_NE(run.out.find("1 台已写入并校验"), std::string::npos) << run.out;
}

TEST_F(FleetTest, RefusedBeforeAnyRadioIsTouched) {
    auto good = Radio("good", {"--no-pace"});
    // The new symlink points where the good link points, so two names reach one device.
    fs::create_symlink(fs::read_symlink(dir_.Path("good")), dir_.Path("by-id-good"));
    std::string bad = test::ReadFile(Plan());
    // Finds the first row that begins with "1," and replaces its next field with ".". rx + 4 skips
    // "\r\n1,". For example, "\r\n1,145.5,…" becomes "\r\n1,.,…", which the station must refuse as
    // an RX frequency that is not a number.
    const auto rx = bad.find("\r\n1,");
    ASSERT_NE(rx, std::string::npos);
    bad.replace(rx + 4, bad.find(',', rx + 4) - (rx + 4), ".");
    test::WriteFile(dir_.Path("bad.qz"), bad);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each argument set is refused with status 1 and one stderr line containing the message. The
    // "log" case passes the temporary folder itself as the log file.
    const std::vector<Case> cases{
        {{Plan(), "--ports", dir_.Path("good") + "," + dir_.Path("by-id-good")},
         "two ports name the same device"},
        {{Plan(), "--ports", dir_.Path("good") + "," + dir_.Path("good")},
         "two ports name the same device"},
        {{dir_.Path("bad.qz"), "--ports", dir_.Path("good")}, "RX frequency '.' is not a number"},
        {{Plan(), "--ports", ","}, "--ports needs at least one port"},
        {{Plan(), "--ports", "auto"}, "needs --watch"},
        {{Plan(), "--ports", dir_.Path("good"), "--log", dir_.path().string()}, "log"},
        {{Plan(), "--ports", dir_.Path("good"), "--password", "12345678"}, "password"},
        {{dir_.Path("missing.qz"), "--ports", dir_.Path("good")}, "missing.qz"},
        {{Plan(), "--ports", dir_.Path("good"), "--vary", dir_.Path("letters.csv")},
         "line 3: IdCode \"12a\" is not accepted"},
        {{Plan(), "--ports", dir_.Path("good"), "--vary", dir_.Path("unknown.csv")},
         "\"Colour\" is no setting that can vary"},
        {{Plan(), "--ports", dir_.Path("good"), "--vary", dir_.Path("missing.csv")},
         "cannot read"},
    };
    // The CSV files are written before any run. missing.csv is never written, so reading it fails.
    test::WriteFile(dir_.Path("letters.csv"), "IdCode\n101\n12a\n");
    test::WriteFile(dir_.Path("unknown.csv"), "IdCode,Colour\n101,red\n");
    for (const auto& c : cases) {
        std::vector<std::string> argv{CliPath(), "fleet"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        argv.push_back("--english");
        auto run = RunProcess(argv);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    // Nothing reached the radio: it never saved a write.
    EXPECT_FALSE(fs::exists(dir_.Path("good.saved")));
    // No refused run kept any image.
    EXPECT_FALSE(fs::exists(Archive()));
}

TEST_F(FleetTest, EachRadioGetsTheNextRowOfTheVariationList) {
    // The file holds a comment line and CRLF endings, with two rows of values for three radios.
    test::WriteFile(dir_.Path("vary.csv"),
                    "# IDs for the event\r\nIdCode,BeginOfTxCode\r\n5551,*5551#\r\n5552,*5552#\r\n");
    auto first = Radio("first", {"--no-pace"});
    auto second = Radio("second", {"--no-pace"});
    auto third = Radio("third", {"--no-pace"});
    auto run = RunProcess({CliPath(), "fleet", Plan(), "--ports",
                           dir_.Path("first") + "," + dir_.Path("second") + "," + dir_.Path("third"),
                           "--password", "1234", "--vary", dir_.Path("vary.csv"), "--log",
                           dir_.Path("station.jsonl"), "--english"});
    // The third radio has no row left, so the run fails overall.
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.out.find(dir_.Path("third") + "  every row of the variation list is used"),
              std::string::npos)
        << run.out;
    // The radio that got no row was never written.
    EXPECT_FALSE(fs::exists(dir_.Path("third.saved")));
    // Rows go to the ports in the order given; each radio holds its own values.
    for (const auto& [name, id] : {std::pair{"first", "5551"}, std::pair{"second", "5552"}}) {
        auto decoded = RunProcess({CliPath(), "decode", dir_.Path(std::string(name) + ".saved"),
                                   "-o", dir_.Path(std::string(name) + ".qz"), "--english"});
        ASSERT_EQ(decoded.status, 0) << decoded.err;
        const std::string plan = test::ReadFile(dir_.Path(std::string(name) + ".qz"));
        EXPECT_NE(plan.find(id), std::string::npos) << name;
        EXPECT_NE(plan.find(std::string("*") + id + "#"), std::string::npos) << name;
    }
}

// The station as a background process, stopped with Ctrl+C (SIGINT).
class Station {
  public:
    // fork followed by execv, so args[0] must be a path, because no PATH search is done. The child
    // sends stdout and stderr to the truncated outPath and exits with 127 if exec fails. The
    // parent returns at once, without waiting for the station to be ready.
    Station(const std::vector<std::string>& args, const std::string& outPath) {
        pid_ = fork();
        if (pid_ == 0) {
            const int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            dup2(fd, 2);
            std::vector<char*> argv;
            for (const auto& a : args) {
                argv.push_back(const_cast<char*>(a.c_str()));
            }
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    // If Interrupt was never reached, for instance after a failed ASSERT, the station is killed
    // and reaped here.
    ~Station() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Sends SIGINT and waits. pid_ becomes -1 so the destructor does not signal again. Returns the
    // exit status, or -1 when a signal ended the process.
    int Interrupt() {
        kill(pid_, SIGINT);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
};

// Checks the condition every 50 ms until it holds or the limit passes. It is checked once more
// before the deadline test, so a condition that becomes true at the last moment still counts.
bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

TEST_F(FleetTest, WatchProgramsEachRadioOnceAsCablesComeAndGo) {
    const std::string log = dir_.Path("station.jsonl");
    auto records = [&] { return Lines(test::ReadFile(log)).size(); };
    // The station starts with --watch before any radio exists. Ports a and b are named but not
    // there yet.
    Station station({CliPath(), "fleet", Plan(), "--ports", dir_.Path("a") + "," + dir_.Path("b"),
                     "--password", "1234", "--watch", "--log", log, "--english"},
                    dir_.Path("station.out"));

    // The first radio: programmed once, however long it stays on its cable.
    auto first = Radio("a", {"--no-pace"});
    ASSERT_TRUE(WaitFor([&] { return records() == 1; }, 20s)) << test::ReadFile(log);
    // Three more seconds with still one record show that a radio left on its port is not
    // programmed again.
    std::this_thread::sleep_for(3s);
    EXPECT_EQ(records(), 1u);
    // Taken off, and the next one plugged into the same port; meanwhile one on the other port.
    first.reset();
    auto other = Radio("b", {"--no-pace"});
    ASSERT_TRUE(WaitFor([&] { return records() == 2; }, 20s)) << test::ReadFile(log);
    // A new radio on the same path counts as a new radio and makes the third record.
    auto second = Radio("a", {"--no-pace"});
    ASSERT_TRUE(WaitFor([&] { return records() == 3; }, 20s)) << test::ReadFile(log);

    // Ctrl+C is a normal stop and must give exit status 0.
    EXPECT_EQ(station.Interrupt(), 0);
    const std::string out = test::ReadFile(dir_.Path("station.out"));
    EXPECT_NE(out.find(dir_.Path("a") + ": radio taken off"), std::string::npos) << out;
    EXPECT_NE(out.find("Stopping"), std::string::npos) << out;
    EXPECT_NE(out.find("3 written and checked"), std::string::npos) << out;
    // All three records are successes.
    for (const auto& line : Lines(test::ReadFile(log))) {
        EXPECT_EQ(JsonField(line, "result"), "written-and-checked") << line;
    }
}

}  // namespace
}  // namespace fw
