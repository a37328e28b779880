/*
 * Runs the command-line tool's decode and encode commands, which turn a radio memory image into a
 * channel plan file and back. Decoded output is compared with stored plan files. Encoded output is
 * compared range by range, with the base image it was given or with fixed bytes. A decode followed
 * by an encode must return the channel bytes it started from. A table of bad invocations requires
 * exit status 1, exactly one line on standard error and no output file.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/gbk.h"
#include "support/radiosim_process.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

const std::string kData = FW_TEST_DATA_DIR;

using CliRun = test::ProcessResult;

// Runs freqwriter-cli as a user would.
CliRun Cli(std::vector<std::string> args) {
    // Putting the path first makes the vector a full command line.
    args.insert(args.begin(), test::CliPath());
    return test::RunProcess(args);
}

// out is only a path inside a fresh directory. Tests check whether each command creates it.
class FileCommands : public ::testing::Test {
  protected:
    test::TempDir dir;
    std::string out = dir.Path("out");
};

TEST_F(FileCommands, DecodeUnusualImage) {
    // The default language is Chinese, and the decoded file must equal the stored Chinese plan
    // byte for byte.
    CliRun r = Cli({"decode", kData + "/radio_unusual.bin", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(test::ReadFile(out), test::ReadFile(kData + "/radio_unusual_zh.qz"));

    r = Cli({"decode", "--english", kData + "/radio_unusual.bin", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string en = test::ReadFile(out);
    // The English plan uses CR LF line ends and quotes header names such as these two.
    EXPECT_NE(en.find("\r\n1\r\nCH.,\"RX Frequency\""), std::string::npos);
    EXPECT_NE(en.find("\"Opt Signal\""), std::string::npos);
    EXPECT_NE(en.find("\r\n1,435.12500,145.50000,67.0,D023I,High,Wide,Yes,Encryption,On\r\n"),
              std::string::npos);
}

TEST_F(FileCommands, EncodeCarriesBytesFromTheBase) {
    const std::string base = kData + "/radio_unusual.bin";
    CliRun r = Cli({"encode", kData + "/radio_unusual_zh.qz", "-o", out, "--base", base});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string image = test::ReadFile(out);
    const std::string radio = test::ReadFile(base);
    // The encoded image is 0x340 (832) bytes, shorter than the 1024-byte memory image that decode
    // requires.
    ASSERT_EQ(image.size(), 0x340u);
    // Channel 1 comes back exactly as the radio held it, carried byte included.
    EXPECT_EQ(image.substr(0x010, 16), radio.substr(0x010, 16));
    // The ranges compared with radio must come out as the base held them. The others are compared
    // with fixed bytes.
    EXPECT_EQ(image.substr(0x169, 7), radio.substr(0x169, 7));
    EXPECT_EQ(image.substr(0x110, 3), std::string("\x00\x02\xFF", 3));
    EXPECT_EQ(image.substr(0x140, 16), radio.substr(0x140, 16));
    EXPECT_EQ(image.substr(0x300, 32), std::string(32, ' '));
    EXPECT_EQ(image.substr(0x320, 32), radio.substr(0x320, 32));
    EXPECT_EQ(image.substr(0x1F0, 11), std::string("12345678\xFF\xFF\xFF"));

    // Without a base the carried bytes are zero; an English file is converted on the way.
    r = Cli({"encode", kData + "/english_plan.qz", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string english = test::ReadFile(out);
    EXPECT_EQ(english.substr(0x010, 16),
              std::string("\x00\x25\x51\x43\x00\x25\x51\x43\xFF\xFF\x9E\x02\x02\x3F\xA0\x00", 16));
    // The range at 0x169 that came from the base above is all zero without one.
    EXPECT_EQ(english.substr(0x169, 7), std::string(7, '\0'));
    EXPECT_EQ(english.substr(0x110, 11),
              std::string("\x01\x01\x37\x03\x00\x00\x00\x00\x01\x02\x01", 11));

    // The same with the English interface gives the same bytes, but for the one rule that
    // differs: a message of a single blank is written as a blank in English.
    r = Cli({"encode", "--english", kData + "/english_plan.qz", "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expected = english;
    // Only the byte at 0x320 differs from the result without --english.
    expected[0x320] = ' ';
    EXPECT_EQ(test::ReadFile(out), expected);
}

TEST_F(FileCommands, DecodeThenEncodeGivesTheRadioBytesBack) {
    const std::string plan = dir.Path("plan.qz");
    // Starts from an all-0xFF image with one channel record at 0x010 and 48 zero bytes at 0x110.
    // The same file then serves as the base, and only the first 0x110 bytes, up to that zeroed
    // range, are compared.
    std::string radio(1024, '\xFF');
    const std::string record("\x00\x25\x51\x43\x00\x50\x45\x14\x9E\x02\x13\xA8\x02\x3F\xA1\x5A",
                             16);
    radio.replace(0x010, 16, record);
    radio.replace(0x110, 48, std::string(48, '\0'));
    test::WriteFile(dir.Path("radio.bin"), radio);
    // ASSERT stops the test if either step fails, since the comparison would mean nothing.
    ASSERT_EQ(Cli({"decode", dir.Path("radio.bin"), "-o", plan}).status, 0);
    ASSERT_EQ(Cli({"encode", plan, "-o", out, "--base", dir.Path("radio.bin")}).status, 0);
    EXPECT_EQ(test::ReadFile(out).substr(0, 0x110), radio.substr(0, 0x110));
}

TEST_F(FileCommands, ErrorsExitOneAndWriteNothing) {
    const std::string image = kData + "/radio_unusual.bin";
    const std::string plan = kData + "/radio_unusual_zh.qz";
    // One byte short of the 1024 a memory image must have.
    test::WriteFile(dir.Path("short.bin"), std::string(1023, '\xFF'));
    // A plan file that ends after its second line.
    test::WriteFile(dir.Path("truncated.qz"), "qz_tmr33cV1.1\r\n0\r\n");
    std::string bad = test::ReadFile(plan);
    // Puts text that is no number where the first channel's RX frequency was. The last case below
    // expects the whole message line for it.
    bad.replace(bad.find("435.12500"), 9, "abc");
    test::WriteFile(dir.Path("bad.qz"), bad);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Messages are searched for as parts of standard error. The first and the bad-frequency cases
    // also pin the prefix naming the tool and the command.
    const std::vector<Case> cases = {
        {{"decode"}, "freqwriter-cli decode: option -o is required"},
        {{"decode", image}, "option -o is required"},
        {{"decode", image, "-o"}, "option -o needs a file name"},
        {{"decode", image, "-o", out, "--chinese"}, "unknown option '--chinese'"},
        {{"decode", image, image, "-o", out}, "unexpected argument"},
        {{"decode", dir.Path("short.bin"), "-o", out}, "is 1023 bytes; a memory image is 1024"},
        {{"decode", dir.Path("none.bin"), "-o", out}, "No such file or directory"},
        {{"decode", image, "-o", dir.Path("no/dir/out")}, "Cannot create file"},
        {{"encode", image, "-o", out}, "is not a channel plan file"},
        {{"encode", dir.Path("truncated.qz"), "-o", out}, "List index out of bounds (2)"},
        {{"encode", dir.Path("none.qz"), "-o", out}, "Cannot open file"},
        {{"encode", plan, "-o", out, "--base", dir.Path("short.bin")}, "is 1023 bytes"},
        {{"encode", dir.Path("bad.qz"), "-o", out},
         "freqwriter-cli encode: Channel 1: RX frequency 'abc' is not a number\n"},
        {{"encode", plan, "-o", dir.Path("no/dir/out")}, "cannot write image"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.message);
        CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Exactly one line end, so each failure is a single message line.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        // out is never removed in this loop, so a file written by any case would also fail every
        // later case.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // An output already there stays as it was when encoding fails.
    test::WriteFile(out, "previous");
    // A failed encode must neither truncate nor replace an output that is already there.
    EXPECT_EQ(Cli({"encode", dir.Path("bad.qz"), "-o", out}).status, 1);
    EXPECT_EQ(test::ReadFile(out), "previous");
}

}  // namespace
}  // namespace fw
