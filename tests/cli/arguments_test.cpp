// What every command of freqwriter-cli shares: the argument messages, the plan argument,
// --help, and outputs that are not files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/radiosim_process.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

// The data directory is fixed at build time through the FW_TEST_DATA_DIR definition.
const std::string kData = FW_TEST_DATA_DIR;

// Puts the program path in front as argv[0], then runs it through the test support's RunProcess.
test::ProcessResult Run(const std::string& program, std::vector<std::string> args) {
    args.insert(args.begin(), program);
    return test::RunProcess(args);
}
test::ProcessResult Cli(std::vector<std::string> args) {
    return Run(test::CliPath(), std::move(args));
}

// One mistake, made in each command that can make it, gives one message.
TEST(CliArguments, TheSameMistakeGivesTheSameMessageInEveryCommand) {
    test::TempDir dir;
    const std::string image = kData + "/radio_unusual.bin";
    const std::string plan = kData + "/english_plan.qz";
    const std::string out = dir.Path("out");
    // This port path lies in the fresh temporary directory, and no case creates it.
    const std::string port = dir.Path("no-port");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"decode", image, "-o"}, "option -o needs a file name"},
        {{"encode", plan, "-o"}, "option -o needs a file name"},
        {{"read", "--port", port, "-o"}, "option -o needs a file name"},
        {{"read", "-o", out, "--port"}, "option --port needs a port name"},
        {{"write", plan, "--port"}, "option --port needs a port name"},
        {{"decode", image, "-o", out, "--frob"}, "unknown option '--frob'"},
        {{"encode", plan, "-o", out, "--frob"}, "unknown option '--frob'"},
        {{"read", "--port", port, "-o", out, "--frob"}, "unknown option '--frob'"},
        {{"write", "--port", port, plan, "--frob"}, "unknown option '--frob'"},
        {{"decode", image, "extra", "-o", out}, "unexpected argument 'extra'"},
        {{"read", "--port", port, "-o", out, "extra"}, "unexpected argument 'extra'"},
        {{"write", "--port", port, plan, "extra"}, "unexpected argument 'extra'"},
        {{"decode", "-o", out}, "a file name is missing"},
        {{"write", "--port", port}, "a file name is missing"},
        {{"decode", image}, "option -o is required"},
        {{"read", "--port", port}, "option -o is required"},
        {{"write", plan}, "option --port is required"},
        {{"decode", image, "-o", out, "-o", out}, "option -o is given twice"},
        {{"read", "--port", port, "--port", port, "-o", out}, "option --port is given twice"},
    };
    // Every case shares the same out path, so a case that created the file would also fail the
    // last check of every later case.
    for (const auto& c : cases) {
        const auto r = Cli(c.args);
        // Example: the first case must print a line that starts "freqwriter-cli decode: option -o
        // needs a file name (usage: ".
        const std::string start = "freqwriter-cli " + c.args[0] + ": " + c.message + " (usage: ";
        EXPECT_EQ(r.status, 1) << r.err;
        // rfind with position 0 only looks at the start of the string, so this is a prefix test.
        EXPECT_EQ(r.err.rfind(start, 0), 0u) << r.err;
        // Exactly one newline is allowed: the message and its usage hint form a single line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // Several cases name "-o out" before the mistake; even then, no output may be made.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

// encode and write load their plan argument the same way, so a file of the wrong type gets
// the same message.
TEST(CliArguments, PlanArgumentIsLoadedAlikeByEveryCommand) {
    test::TempDir dir;
    const std::string image = kData + "/radio_unusual.bin";
    // The path appears in double quotes in the message.
    const std::string message = "\"" + image + "\" is not a channel plan file";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"encode", image, "-o", dir.Path("out")},
          std::vector<std::string>{"write", "--port", dir.Path("no-port"), image}}) {
        const auto r = Cli(args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

TEST(CliArguments, EveryProgramAnswersHelpOnStandardOutput) {
    // The window program is checked only where it has been built.
    const std::string window = test::BinaryDir() + "/freqwriter";
    std::vector<std::vector<std::string>> runs{{test::CliPath(), "--help"},
                                               {test::CliPath(), "decode", "--help"},
                                               {test::CliPath(), "read", "-h"},
                                               {test::RadioSimPath(), "--help"}};
    if (std::filesystem::exists(window))
        runs.push_back({window, "--help"});
    for (const auto& argv : runs) {
        const auto r =
            test::RunProcess(argv, 20, {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
        EXPECT_EQ(r.status, 0) << argv[0] << " " << argv[1] << "\n" << r.err;
        // "sage" matches both "Usage" and "usage", so either spelling passes.
        EXPECT_NE(r.out.find("sage"), std::string::npos) << r.out;
        // Help must write nothing to standard error.
        EXPECT_EQ(r.err, "") << argv[0];
    }
}

// "-o -" and /dev/stdout pipe the output, /dev/null takes it; none is replaced by a file.
TEST(CliArguments, OutputsThatAreNotFiles) {
    const std::string image = kData + "/radio_unusual.bin";
    const std::string plan = kData + "/radio_unusual_zh.qz";
    test::TempDir dir;
    // A file produced by encode is the reference that the piped encode output must equal.
    ASSERT_EQ(Cli({"encode", plan, "-o", dir.Path("encoded"), "--base", image}).status, 0);
    for (const std::string& out : {std::string("-"), std::string("/dev/stdout")}) {
        auto r = Cli({"decode", image, "-o", out});
        EXPECT_EQ(r.status, 0) << r.err;
        // Decoding the image must give the plan file byte for byte.
        EXPECT_TRUE(r.out == test::ReadFile(plan)) << "decode -o " << out;
        r = Cli({"encode", plan, "-o", out, "--base", image});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(r.out == test::ReadFile(dir.Path("encoded"))) << "encode -o " << out;
    }
    const auto r = Cli({"decode", image, "-o", "/dev/null"});
    EXPECT_EQ(r.status, 0) << r.err;
    // After the run, /dev/null must still be a character device, not a regular file put in its
    // place.
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// The command-line tool prints reports through Qt GUI alone, and the simulator needs no Qt.
TEST(CliArguments, ProgramsLinkOnlyWhatTheyUse) {
    for (const std::string& program : {test::CliPath(), test::RadioSimPath()}) {
        // readelf -d prints the dynamic section, whose NEEDED entries list the shared libraries a
        // program loads.
        const auto r = test::RunProcess({"readelf", "-d", program});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.find("Qt6Widgets"), std::string::npos) << program;
        EXPECT_EQ(r.out.find("Qt6PrintSupport"), std::string::npos) << program;
    }
    const auto r = test::RunProcess({"readelf", "-d", test::RadioSimPath()});
    // The simulator must need no Qt library at all, not only these two.
    EXPECT_EQ(r.out.find("Qt6"), std::string::npos);
}

// An output that is one of the inputs (by device and inode: a link or a second name counts)
// is refused at the start, and the input stays as it was.
TEST(CliArguments, OutputOntoInputIsRefused) {
    test::TempDir dir;
    const std::string image = dir.Path("radio.bin");
    const std::string plan = dir.Path("plan.qz");
    test::WriteFile(image, test::ReadFile(kData + "/radio_unusual.bin"));
    test::WriteFile(plan, test::ReadFile(kData + "/radio_unusual_zh.qz"));
    // The symlink and the hard link reach the same file under another name, which a comparison of
    // the paths as written would miss.
    std::filesystem::create_symlink(image, dir.Path("image-link"));
    std::filesystem::create_hard_link(plan, dir.Path("plan-again.qz"));
    std::vector<std::vector<std::string>> cases{
        {"decode", image, "-o", image},
        {"decode", image, "-o", dir.Path("image-link")},
        {"encode", plan, "-o", plan},
        {"encode", plan, "-o", dir.Path("plan-again.qz")},
        {"encode", plan, "-o", image, "--base", image},
        {"read", "--port", dir.Path("no-port"), "-o", plan, "--image-out", plan},
    };
    // report is tested only where the tool has that command; "./plan.qz" is another spelling of
    // the plan path.
    if (Cli({"report", "--help"}).status == 0)
        cases.push_back({"report", plan, "-o", dir.Path("./plan.qz")});
    for (const auto& args : cases) {
        const auto r = Cli(args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("is the same file as"), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Comparing bytes with the data files shows that no refused run touched its input.
    EXPECT_EQ(test::ReadFile(image), test::ReadFile(kData + "/radio_unusual.bin"));
    EXPECT_EQ(test::ReadFile(plan), test::ReadFile(kData + "/radio_unusual_zh.qz"));
}

}  // namespace
}  // namespace fw
