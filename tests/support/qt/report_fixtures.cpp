/*
 * Builds channel plans for the report tests. BlankPlan starts from StartupPlan and, for English
 * only, resets it and puts the English titles in place. PlanWithChannels1_3_16 fills rows 1, 3 and
 * 16 from a table, using the language's words (converted to GBK for Chinese) for power, bandwidth,
 * scan, signalling and PTT ID. It then gives row 2 a blank receive frequency.
 */
#include "support/qt/report_fixtures.h"

#include <array>

#include "model/gbk.h"
#include "model/vocabulary.h"

namespace fw::test {

// Chinese uses the start-up plan unchanged.
ChannelPlan BlankPlan(Language language) {
    ChannelPlan plan = StartupPlan();
    if (language == Language::English) {
        ResetPlan(plan, Language::English);
        plan.Titles = GridTitles(TitleSet::EnglishDialog);
    }
    return plan;
}

ChannelPlan PlanWithChannels1_3_16(Language language) {
    ChannelPlan plan = BlankPlan(language);
    const bool zh = language == Language::Chinese;
    struct Row {
        int row;
        const char* rx;
        const char* tx;
        const char* rxTone;
        const char* txTone;
    };
    static constexpr std::array<Row, 3> kRows{{
        {1, "435.12500", "435.12500", nullptr, "67.0"},
        {3, "446.00625", "", "D023N", "D754I"},
        {16, "599.99000", "100.00000", "254.1", nullptr},
    }};
    for (const Row& r : kRows) {
        // Rows are 1-based, so row 16 is Channels[15].
        ChannelEntry& e = plan.Channels[r.row - 1];
        e.RxFrequency = r.rx;
        e.TxFrequency = r.tx;
        // A null tone in the table means the language's text for no tone.
        e.RxTone = r.rxTone ? std::string(r.rxTone) : NoToneText(language);
        e.TxTone = r.txTone ? std::string(r.txTone) : NoToneText(language);
        e.TxPower = zh ? Gbk("高") : "High";
        // Only row 3 is narrow band; rows 1 and 16 are wide.
        e.Bandwidth = r.row == 3 ? (zh ? Gbk("窄带") : "Narrow") : (zh ? Gbk("宽带") : "Wide");
        e.ScanAdd = zh ? Gbk("有") : "Yes";
        e.SignallingMode = zh ? Gbk("特殊信令") : "Encryption";
        e.PttId = zh ? Gbk("关") : "Off";
    }
    // Index 1 is row 2: its receive frequency is a single space and its transmit frequency is
    // 430.00000.
    plan.Channels[1].RxFrequency = " ";
    plan.Channels[1].TxFrequency = "430.00000";
    return plan;
}

}  // namespace fw::test
