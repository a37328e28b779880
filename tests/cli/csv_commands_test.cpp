/*
 * Runs the built command-line tool as a separate process to check the export-csv and import-csv
 * commands end to end: their exit status, what they print and the plan file they leave. A plan is
 * exported to a list, imported back and loaded again for comparison with its source, first with
 * --english and then in the default Chinese. Each test gets a fresh temporary directory through
 * the fixture. A table of argument lists pins status 1 for failures, 6 for runs with something to
 * report and 0 for a clean import.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/gbk.h"
#include "store/plan_file.h"
#include "support/radiosim_process.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

// FW_TEST_DATA_DIR must be defined when this file is compiled; the plan files sit directly under
// it and the csv lists in its csv folder.
const std::string kData = FW_TEST_DATA_DIR;
const std::string kLists = kData + "/csv";

// Takes the arguments by value, so the caller's vector keeps the command at index 0 while this
// copy gets the tool's path put in front.
test::ProcessResult Cli(std::vector<std::string> args) {
    args.insert(args.begin(), test::CliPath());
    return test::RunProcess(args);
}

// Loads on top of the start-up plan, so fields the file leaves out compare as start-up values.
// EXPECT rather than ASSERT lets the caller go on comparing even after a failed load.
ChannelPlan Load(const std::string& path, Language language) {
    ChannelPlan plan = StartupPlan();
    EXPECT_TRUE(LoadPlanFile(path, language, plan).ok()) << path;
    return plan;
}

// dir is declared before list and plan because their initialisers call dir.Path, and members are
// built in declaration order.
class CsvCommands : public ::testing::Test {
  protected:
    test::TempDir dir;
    std::string list = dir.Path("list.csv");
    std::string plan = dir.Path("plan.qz");
};

// A plan goes out as a list and comes back into a plan file unchanged, in either language.
TEST_F(CsvCommands, ExportThenImportGivesThePlanBack) {
    const std::string original = kData + "/english_plan.qz";
    // --english makes the header English, which the first nine characters check.
    test::ProcessResult r = Cli({"export-csv", original, "-o", list, "--english"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "2 channels exported\n");
    EXPECT_EQ(test::ReadFile(list).substr(0, 9), "Location,");

    // --base original supplies what the list does not carry, which is why the whole loaded plan,
    // not only its channels, can equal the original.
    r = Cli({"import-csv", list, "-o", plan, "--base", original, "--english"});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "2 rows imported, 0 left out\n");
    EXPECT_EQ(Load(plan, Language::English), Load(original, Language::English));

    // In Chinese, into the start-up plan: the same channels in Chinese words.
    r = Cli({"export-csv", original, "-o", list});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Without --base the import starts from the start-up plan, so only the channels can match the
    // original. The summary comes out in Chinese.
    r = Cli({"import-csv", list, "-o", plan});
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "导入2行，未导入0行\n");
    EXPECT_EQ(Load(plan, Language::Chinese).Channels, Load(original, Language::Chinese).Channels);
}

TEST_F(CsvCommands, TypicalListRenumberedReportsTheRest) {
    // The list has 22 rows. --renumber puts them into channels 1 to 16 in file order, and each of
    // the remaining six is reported with its row number and name.
    test::ProcessResult r =
        Cli({"import-csv", kLists + "/frs_gmrs_22.csv", "-o", plan, "--renumber", "--english"});
    // 6 is the status of a run that wrote its plan but left rows out.
    EXPECT_EQ(r.status, 6) << r.err;
    EXPECT_NE(r.out.find("row 23 (GMRS 22): all 16 channels are taken, left out\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("16 rows imported, 6 left out\n"), std::string::npos);
    const ChannelPlan imported = Load(plan, Language::English);
    // Index 15 is channel 16, the last one the renumbered rows fill.
    EXPECT_EQ(imported.Channels[15].RxFrequency, "462.57500");
    EXPECT_EQ(imported.Channels[15].TxPower, "High");
}

TEST_F(CsvCommands, ExitStatuses) {
    const std::string empty = dir.Path("empty.csv");
    // The only row names Location 17, beyond the 16 channels, so nothing can be imported.
    test::WriteFile(empty, "Location,Frequency\n17,446.00625\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;  // part of standard error
    };
    const std::vector<Case> cases = {
        {{"import-csv", empty, "-o", plan}, 1, "nothing usable"},
        {{"import-csv", dir.Path("missing.csv"), "-o", plan}, 1, "cannot read"},
        {{"import-csv", kLists + "/awkward.csv"}, 1, "option -o is required"},
        {{"import-csv", kLists + "/awkward.csv", "-o", plan, "--base", kLists + "/awkward.csv"},
         1,
         "is not a channel plan file"},
        {{"import-csv", kLists + "/awkward.csv", "-o", plan, "--renumbered"}, 1, "unknown option"},
        {{"export-csv", kLists + "/awkward.csv", "-o", list}, 1, "is not a channel plan file"},
        {{"export-csv", kData + "/startup_zh.qz", "-o", dir.Path("no/such/dir/list.csv")},
         1,
         "cannot write"},
        {{"export-csv", kData + "/startup_zh.qz", "-o", list}, 6, ""},
        {{"import-csv", kLists + "/awkward.csv", "-o", plan}, 6, ""},
        {{"import-csv", kLists + "/tone_table.csv", "-o", plan}, 0, ""},
    };
    for (const Case& c : cases) {
        // Removes any plan a previous case wrote, so the exists check below sees only this case's
        // output.
        std::filesystem::remove(plan);
        const test::ProcessResult r = Cli(c.args);
        // c.args[1] is the input file, or the next option in the missing -o case, and names the
        // case in failure messages.
        SCOPED_TRACE(c.args[1]);
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        if (!c.err.empty()) {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        }
        // A plan file is written exactly when the status says something was imported.
        if (c.args[0] == "import-csv") {
            // Status 1 must leave no plan, while 0 and 6 must both write one.
            EXPECT_EQ(std::filesystem::exists(plan), c.status != 1);
        }
    }
}

}  // namespace
}  // namespace fw
