/*
 * Tests the in-process channel list export and import. Export turns a ChannelPlan into list text,
 * a count of channels written and a report of what could not be written faithfully. Import reads
 * list text into a given plan, changing only the channels it has usable rows for, and returns the
 * counts of imported and left-out rows and the report lines, with clean() and changedAnything()
 * summarising them. Round trips in both languages must give the channels back. A table of single
 * awkward rows pins how each row is converted or rejected and which report line it produces. Whole
 * files check numbering by Location, by file order and with renumbering.
 */
#include <gtest/gtest.h>

#include "model/gbk.h"
#include "store/channel_csv.h"
#include "store/csv_table.h"
#include "support/temp_dir.h"

namespace fw {
namespace {

const std::string kData = std::string(FW_TEST_DATA_DIR) + "/csv";
// The 21 column names, with the CR LF line end export writes. An empty plan exports exactly this
// text.
const std::string kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n";

// A channel in use, in English unless the texts say otherwise.
ChannelEntry Channel(int number, std::string rx, std::string tx, std::string rxTone,
                     std::string txTone, std::string power = "High", std::string band = "Wide",
                     std::string scan = "Yes", std::string signalling = "Encryption",
                     std::string pttId = "Off") {
    // The number is stored as text, as the plan keeps it. The defaults are English words, so
    // Chinese callers pass every field.
    return {std::to_string(number), rx, tx, rxTone, txTone, power, band, scan, signalling, pttId};
}

// Joins report lines for failure messages, each ended by a newline.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines)
        all += line + "\n";
    return all;
}

// One channel per row of the tone table, TX -> RX; the file is what export writes for it.
struct ToneRow {
    const char* tx;
    const char* rx;
};
// Eleven rows: no tone, CTCSS on one side or both, DCS with N and I, and CTCSS mixed with DCS.
const std::vector<ToneRow> kToneTable = {
    {"None", "None"},   {"67.0", "None"},   {"100.0", "100.0"}, {"D023N", "D023I"},
    {"67.0", "254.1"},  {"None", "88.5"},   {"None", "D023N"},  {"D754I", "None"},
    {"123.0", "D411N"}, {"D131N", "136.5"}, {"D023N", "D754N"},
};

ChannelPlan ToneTablePlan() {
    ChannelPlan plan = StartupPlan();
    for (size_t i = 0; i < kToneTable.size(); ++i) {
        // Channel i+1 gets 440+i MHz on both sides. For example, i = 3 gives 443.00000 with TX
        // D023N and RX D023I.
        const std::string rx = std::to_string(440 + i) + ".00000";
        plan.Channels[i] = Channel(int(i) + 1, rx, rx, kToneTable[i].rx, kToneTable[i].tx);
    }
    return plan;
}

TEST(ChannelCsv, ToneTableBothWays) {
    const ChannelPlan plan = ToneTablePlan();
    const ChannelCsvExport exported = ExportChannelCsv(plan, Language::English);
    // Every value in this plan can be written, so export reports nothing.
    EXPECT_EQ(exported.report, std::vector<std::string>{});
    EXPECT_EQ(exported.channels, int(kToneTable.size()));
    const std::string expected = test::ReadFile(kData + "/tone_table.csv");
    // tone_table.csv is export's exact output, so any change to the written format shows up here.
    EXPECT_EQ(exported.text, expected);

    ChannelPlan back = StartupPlan();
    // Reading that same text into a fresh start-up plan must reproduce each channel.
    const ChannelCsvImport imported = ImportChannelCsv(expected, Language::English, {}, back);
    EXPECT_TRUE(imported.clean()) << Joined(imported.report);
    for (size_t i = 0; i < kToneTable.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(back.Channels[i], plan.Channels[i]);
    }
}

// A whole plan, every field varied, out and back in both languages.
TEST(ChannelCsv, WholePlanComesBackUnchanged) {
    for (const Language language : {Language::Chinese, Language::English}) {
        const bool zh = language == Language::Chinese;
        // Chinese words are passed through Gbk, the form the plan's Chinese texts are compared in.
        const auto t = [zh](const char* chinese, const char* english) {
            return zh ? Gbk(chinese) : std::string(english);
        };
        const std::string none = t("无", "None");
        ChannelPlan plan = StartupPlan();
        const std::vector<ChannelEntry> channels = {
            Channel(1, "462.56250", "462.56250", none, none, t("高", "High"), t("宽带", "Wide"),
                    t("有", "Yes"), t("特殊信令", "Encryption"), t("关", "Off")),
            Channel(2, "446.00625", "", "67.0", none, t("低", "Low"), t("窄带", "Narrow"),
                    t("无", "No"), t("正常信令", "None"), t("开", "On")),
            Channel(3, "145.50000", "435.12500", "D023I", "D754N", t("高", "High"),
                    t("窄带", "Narrow"), t("有", "Yes"), t("正常信令", "None"), t("关", "Off")),
            Channel(4, "476.42500", "471.42500", "100.0", "100.0", t("低", "Low"),
                    t("宽带", "Wide"), t("无", "No"), t("特殊信令", "Encryption"), t("开", "On")),
            Channel(5, "100.00000", "600.00000", "254.1", "67.0", t("高", "High"),
                    t("宽带", "Wide"), t("有", "Yes"), t("特殊信令", "Encryption"), t("关", "Off")),
        };
        // The channels go to slots 0, 3, 6, 9 and 12, leaving gaps that stay start-up empties.
        for (size_t i = 0; i < channels.size(); ++i)
            plan.Channels[i * 3] = channels[i];
        // Renumbers them 1, 4, 7, 10 and 13 to match their slots, since Channel numbered them 1 to
        // 5.
        for (size_t i = 0; i < channels.size(); ++i)
            plan.Channels[i * 3].ChannelNumber = std::to_string(i * 3 + 1);

        const ChannelCsvExport exported = ExportChannelCsv(plan, language);
        EXPECT_EQ(exported.report, std::vector<std::string>{});
        ChannelPlan back = StartupPlan();
        const ChannelCsvImport imported = ImportChannelCsv(exported.text, language, {}, back);
        EXPECT_TRUE(imported.clean()) << Joined(imported.report);
        // The whole channel array is compared, so the empty slots in between must stay as they
        // were.
        EXPECT_EQ(back.Channels, plan.Channels);
        // Into a filled base: the base's other channels and settings stay.
        ChannelPlan base = plan;
        base.Channels[1] = Channel(2, "433.00000", "433.00000", none, none);
        base.Dtmf.IdCode = "4711";
        ChannelPlan merged = base;
        // The base holds the same channels as the list, plus channel 2 and a DTMF ID code. Import
        // must touch only the rows' channels, leaving merged equal to base.
        ImportChannelCsv(exported.text, language, {}, merged);
        EXPECT_EQ(merged, base);
    }
}

// One row of list text and what must come of it when it is imported alone into a start-up plan.
struct RowCase {
    const char* what;
    std::string row;  // after the header
    bool imported;
    ChannelEntry channel;  // channel 1 as it must come out (when imported)
    std::string report;    // a part of the row's report line; "" for none
};

// The channel a plain FM row at 462.5625 MHz gives: equal RX and TX, no tones, English defaults.
const ChannelEntry kPlain = Channel(1, "462.56250", "462.56250", "None", "None", "High", "Wide",
                                    "Yes", "Encryption", "Off");

// Starts from kPlain and replaces the cells given by column index, so each case lists only what
// differs.
ChannelEntry With(std::vector<std::pair<int, std::string>> changes) {
    ChannelEntry channel = kPlain;
    for (auto& [column, text] : changes)
        channel[column] = text;
    return channel;
}

// With the Tone column empty, the tone and DTCS cells are ignored, as the placeholders case shows.
// With code 23 and polarity NR, TX becomes D023N and RX becomes D023I.
std::vector<RowCase> AwkwardRows() {
    // Worked numbers: + offset 5 on 462.55 gives 467.55000. − offset 0.6 on 147.0 gives 146.40000.
    // 590 + 20 gives 610 MHz, past 600, so that row is left out. 462.562501 rounds to five
    // decimals as 462.56250. A 67.05 Hz tone rounds to one decimal as 67.1.
    return {
        {"placeholders only", "1,,462.5625,,0,,67.0,100.0,155,RX,754,DTCS->,FM,,,,,,,,", true,
         kPlain, ""},
        {"TSQL tone only in rToneFreq", "1,,462.5625,,,TSQL,123.0,88.5,023,NN,023,,FM,,,,,,,,",
         true, With({{kColRxTone, "123.0"}, {kColTxTone, "123.0"}}),
         "TSQL tone taken from rToneFreq (123.0 Hz)"},
        {"TSQL-R",
         "1,,462.5625,,,TSQL-R,88.5,100.0,023,NN,023,,FM,,,,,,,,",
         false,
         {},
         "reverse squelch (TSQL-R) is not available on this radio, left out"},
        {"DTCS-R",
         "1,,462.5625,,,DTCS-R,88.5,88.5,023,NN,023,,FM,,,,,,,,",
         false,
         {},
         "reverse squelch (DTCS-R)"},
        {"split", "1,,145.5,split,435.125,,,,,,,,FM,,,,,,,,", true,
         With({{kColRxFrequency, "145.50000"}, {kColTxFrequency, "435.12500"}}), ""},
        {"plus offset", "1,,462.55,+,5.000000,,,,,,,,FM,,,,,,,,", true,
         With({{kColRxFrequency, "462.55000"}, {kColTxFrequency, "467.55000"}}), ""},
        {"minus offset", "1,,147.0,-,0.6,,,,,,,,FM,,,,,,,,", true,
         With({{kColRxFrequency, "147.00000"}, {kColTxFrequency, "146.40000"}}), ""},
        {"off drops the transmit tone", "1,,462.5625,off,0,Tone,100.0,88.5,,,,,FM,,,,,,,,", true,
         With({{kColTxFrequency, ""}}), "transmit tone 100.0 dropped"},
        {"AM", "1,,462.5625,,,,,,,,,,AM,,,,,,,,", false, {}, "mode AM cannot be used"},
        {"location 0",
         "0,,462.5625,,,,,,,,,,FM,,,,,,,,",
         false,
         {},
         "Location 0 is no channel of this radio (1–16), left out"},
        {"location 17", "17,,462.5625,,,,,,,,,,FM,,,,,,,,", false, {}, "Location 17 is no"},
        {"short row", "1,,462.5625,,,", false, {}, "6 cells where the header has 21, left out"},
        {"476.425", "1,,476.425,,,,,,,,,,FM,,,,,,,,", true,
         With({{kColRxFrequency, "476.42500"}, {kColTxFrequency, "476.42500"}}), ""},
        {"DtcsCode 23", "1,,462.5625,,,DTCS,,,23,NR,,,FM,,,,,,,,", true,
         With({{kColRxTone, "D023I"}, {kColTxTone, "D023N"}}), ""},
        {"outside the range",
         "1,GMRS 1,851.0125,,,,,,,,,,FM,,,,,,,,",
         false,
         {},
         "row 2 (GMRS 1): 851.0125 MHz is outside 100–600 MHz, left out"},
        {"transmit outside",
         "1,,590,+,20,,,,,,,,FM,,,,,,,,",
         false,
         {},
         "transmit frequency 610.000000 MHz is outside"},
        {"rounded", "1,,462.562501,,,,,,,,,,FM,,,,,,,,", true, kPlain,
         "462.562501 MHz rounded to 462.56250 MHz"},
        {"tone out of range",
         "1,,462.5625,,,Tone,300.0,,,,,,FM,,,,,,,,",
         false,
         {},
         "rToneFreq 300.0 Hz is outside 50.0–254.1 Hz"},
        {"tone rounded", "1,,462.5625,,,Tone,67.05,,,,,,FM,,,,,,,,", true,
         With({{kColTxTone, "67.1"}}), "rToneFreq 67.05 Hz rounded to 67.1 Hz"},
        {"unlisted tone kept", "1,,462.5625,,,Tone,100.5,,,,,,FM,,,,,,,,", true,
         With({{kColTxTone, "100.5"}}), "100.5 Hz is not a standard CTCSS tone"},
        {"no octal DCS code",
         "1,,462.5625,,,DTCS,,,089,NN,,,FM,,,,,,,,",
         false,
         {},
         "DtcsCode '089' is no DCS code"},
        {"bad polarity",
         "1,,462.5625,,,DTCS,,,023,NX,,,FM,,,,,,,,",
         false,
         {},
         "DtcsPolarity 'NX'"},
        {"unknown cross mode",
         "1,,462.5625,,,Cross,,,,,,Tone->NFM,FM,,,,,,,,",
         false,
         {},
         "CrossMode 'Tone->NFM' is not understood"},
        {"narrow, skip, low", "1,,462.5625,,,,,,,,,,NFM,,S,1.0W,,,,,", true,
         With({{kColBandwidth, "Narrow"}, {kColScanAdd, "No"}, {kColTxPower, "Low"}}), ""},
        {"priority skip", "1,,462.5625,,,,,,,,,,FM,,P,,,,,,", true, With({{kColScanAdd, "No"}}),
         "Skip P (priority)"},
        {"50 W", "1,,462.5625,,,,,,,,,,FM,,,50W,,,,,", true, kPlain, "power 50W taken as high"},
        {"bare watts", "1,,462.5625,,,,,,,,,,FM,,,2,,,,,", true, With({{kColTxPower, "Low"}}),
         "power 2 taken as low"},
        {"bad power", "1,,462.5625,,,,,,,,,,FM,,,lots,,,,,", false, {}, "Power 'lots'"},
        {"extras in the comment", "1,,462.5625,,,,,,,,,,FM,,,,\"[fw sig=none pttid=on]\",,,,", true,
         With({{kColSignallingMode, "None"}, {kColPttId, "On"}}), ""},
        {"unknown extra", "1,,462.5625,,,,,,,,,,FM,,,,[fw pttid=maybe],,,,", true, kPlain,
         "'pttid=maybe' in the comment [fw …] is not understood"},
        {"no frequency", "1,,,,,,,,,,,,FM,,,,,,,,", false, {}, "no frequency, left out"},
    };
}

TEST(ChannelCsv, AwkwardRows) {
    // Each case gets its own start-up plan and the row behind the header, so cases cannot affect
    // each other.
    for (const RowCase& c : AwkwardRows()) {
        SCOPED_TRACE(c.what);
        ChannelPlan plan = StartupPlan();
        const ChannelPlan before = plan;
        const ChannelCsvImport result =
            ImportChannelCsv(kHeader + c.row + "\r\n", Language::English, {}, plan);
        EXPECT_EQ(result.imported, c.imported ? 1 : 0);
        EXPECT_EQ(result.leftOut, c.imported ? 0 : 1);
        // A left-out row must leave the whole plan equal to the copy taken before import.
        if (c.imported)
            EXPECT_EQ(plan.Channels[0], c.channel);
        else
            EXPECT_EQ(plan, before);
        const std::string report = Joined(result.report);
        // An empty expected report means the run must be clean. Otherwise the report is only
        // searched for the given part.
        if (c.report.empty())
            EXPECT_TRUE(result.clean()) << report;
        else
            EXPECT_NE(report.find(c.report), std::string::npos) << report;
    }
}

// A file with a mark, comments, both line ends, a quoted name and the awkward rows together.
TEST(ChannelCsv, AwkwardFileReportsEveryRow) {
    ChannelPlan plan = StartupPlan();
    // Rows are reported by number, with their name in parentheses when they have one. The report
    // ends with the count of named rows and the totals.
    const ChannelCsvImport result =
        ImportChannelCsv(test::ReadFile(kData + "/awkward.csv"), Language::English, {}, plan);
    const std::vector<std::string> expected = {
        "row 6: Location 0 is no channel of this radio (1–16), left out",
        "row 7 (Far): Location 17 is no channel of this radio (1–16), left out",
        "row 8 (Short): 5 cells where the header has 21, left out",
        "row 10 (Event): reverse squelch (TSQL-R) is not available on this radio, left out",
        "row 11 (Air): mode AM cannot be used on this radio, left out",
        "row 12 (Again): Location 2 again: replaces row 9",
        "3 rows had a name: this radio stores no channel names",
        "3 rows imported, 5 left out",
    };
    EXPECT_EQ(result.report, expected);
    EXPECT_EQ(plan.Channels[0].RxFrequency, "476.42500");
    EXPECT_EQ(plan.Channels[0].TxTone, "D023N");
    // Location 2 came twice, and the later row replaced the earlier one, as the report says.
    EXPECT_EQ(plan.Channels[1].RxFrequency, "462.72500");
    // No row names Location 3, so channel 3 stays empty.
    EXPECT_EQ(plan.Channels[2].RxFrequency, "");
}

TEST(ChannelCsv, TypicalListRenumbered) {
    const std::string list = test::ReadFile(kData + "/frs_gmrs_22.csv");
    ChannelPlan plan = StartupPlan();
    ChannelCsvOptions renumber;
    renumber.renumber = true;
    const ChannelCsvImport result = ImportChannelCsv(list, Language::English, renumber, plan);
    EXPECT_EQ(result.imported, 16);
    EXPECT_EQ(result.leftOut, 6);
    // With renumbering, every channel gets a frequency.
    for (int i = 0; i < kChannelCount; ++i)
        EXPECT_FALSE(IsEmptyText(plan.Channels[i].RxFrequency)) << i + 1;
    EXPECT_EQ(plan.Channels[7].RxFrequency, "467.56250");
    EXPECT_EQ(plan.Channels[7].Bandwidth, "Narrow");
    EXPECT_EQ(plan.Channels[15].TxPower, "High");
    int leftOver = 0;
    for (const std::string& line : result.report)
        leftOver += line.find("all 16 channels are taken, left out") != std::string::npos;
    // Each of the six rows past channel 16 gets its own report line.
    EXPECT_EQ(leftOver, 6);
    EXPECT_EQ(result.report.back(), "16 rows imported, 6 left out");

    // By Location the same list fills 1 to 16 and leaves out Locations 17 to 22.
    ChannelPlan byLocation = StartupPlan();
    // Empty options mean numbering by Location. Chinese makes both the stored words and the
    // summary Chinese.
    const ChannelCsvImport located = ImportChannelCsv(list, Language::Chinese, {}, byLocation);
    EXPECT_EQ(located.imported, 16);
    EXPECT_EQ(located.leftOut, 6);
    EXPECT_EQ(byLocation.Channels[0].TxPower, Gbk("低"));
    EXPECT_EQ(byLocation.Channels[0].SignallingMode, Gbk("特殊信令"));
    EXPECT_EQ(located.report.back(), "导入16行，未导入6行");
}

TEST(ChannelCsv, NothingUsableLeavesThePlan) {
    // Each file fails at a different stage: no header line, no Frequency column, no rows, or only
    // rows that are left out (900 MHz is past 600).
    const std::vector<std::pair<std::string, std::string>> files = {
        {"", "the file has no header line"},
        {"# only a comment\n", "the file has no header line"},
        {"Name,Comment\nA,B\n", "the header has no Frequency column"},
        {kHeader, "no usable row"},
        {kHeader + "1,,900,,,,,,,,,,FM,,,,,,,,\r\n", "no usable row"},
    };
    for (const auto& [text, why] : files) {
        ChannelPlan plan = StartupPlan();
        // Channel 1 is filled first, so that a cleared plan would show up as a difference.
        plan.Channels[0] = kPlain;
        const ChannelPlan before = plan;
        const ChannelCsvImport result = ImportChannelCsv(text, Language::English, {}, plan);
        EXPECT_FALSE(result.changedAnything());
        EXPECT_EQ(plan, before);
        EXPECT_NE(Joined(result.report).find(why), std::string::npos) << Joined(result.report);
    }
}

// Without a Location column the rows go in file order, which the report says.
TEST(ChannelCsv, NoLocationColumnMeansFileOrder) {
    ChannelPlan plan = StartupPlan();
    const ChannelCsvImport result =
        ImportChannelCsv("Frequency,Mode\n145.5,FM\n435.125,NFM\n", Language::English, {}, plan);
    EXPECT_EQ(result.imported, 2);
    EXPECT_EQ(plan.Channels[1].RxFrequency, "435.12500");
    // The first report line explains that file order was used.
    EXPECT_NE(result.report.front().find("no Location column"), std::string::npos);
}

TEST(ChannelCsv, ExportReportsWhatTheListCannotHold) {
    ChannelPlan plan = StartupPlan();
    // Channel 1 is still written, with no tone and Mode FM, and each problem gets its own report
    // line.
    plan.Channels[0] = With({{kColTxTone, "D0x3N"}, {kColBandwidth, "Medium"}});
    // A frequency that is no number leaves the channel out of the list, so only two of the three
    // channels are counted.
    plan.Channels[1] = With({{kColRxFrequency, "abc"}});
    // Out-of-range values are still written and reported once per frequency: 1150.1 above the
    // range and 99.99999 below it.
    plan.Channels[2] = With({{kColRxFrequency, "1150.10000"}, {kColTxFrequency, "99.99999"}});
    const ChannelCsvExport exported = ExportChannelCsv(plan, Language::English);
    const std::vector<std::string> expected = {
        "channel 1: tone 'D0x3N' cannot be written; written as no tone",
        "channel 1: 'Medium' is not understood; written as Mode FM",
        "channel 2: frequency 'abc' is no number, channel left out",
        "channel 3: 1150.100000 MHz is outside 100–600 MHz: written, but an import leaves the "
        "row out",
        "channel 3: 99.999990 MHz is outside 100–600 MHz: written, but an import leaves the row "
        "out",
    };
    EXPECT_EQ(exported.report, expected);
    EXPECT_EQ(exported.channels, 2);

    // An empty plan exports the header alone, with one report line in Chinese.
    const ChannelCsvExport empty = ExportChannelCsv(StartupPlan(), Language::Chinese);
    EXPECT_EQ(empty.text, kHeader);
    EXPECT_EQ(empty.report, std::vector<std::string>{"没有使用中的信道，列表只有标题行"});
}

}  // namespace
}  // namespace fw
