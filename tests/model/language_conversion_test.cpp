/*
 * Checks that converting a channel plan between Chinese and English rewrites its grid titles. It
 * also translates each known word in the channels, feature settings and DTMF settings, while
 * copying unknown words. Each test starts from StartupPlan(), changes a few fields, converts in
 * place and compares field by field, then the second test converts back.
 */
#include <gtest/gtest.h>

#include "model/gbk.h"
#include "model/language_conversion.h"
#include "model/vocabulary.h"

namespace fw {
namespace {

// ConvertTo returns a title chosen by target language and variant, and replaces the standard grid
// titles; both Chinese variants share one title set. Title slot 9 keeps its custom text through
// the conversion.
TEST(LanguageConversion, TitlesByVariantAndDirection) {
    struct Case {
        Language to;
        ConversionVariant variant;
        const char* title;
        TitleSet titles;
    };
    const Case cases[] = {
        {Language::English, ConversionVariant::Dialog, "Korvel Write Freq V1.2",
         TitleSet::EnglishDialog},
        {Language::English, ConversionVariant::FileLoad, "Brennic Write Freq V1.2",
         TitleSet::EnglishFileLoad},
        {Language::Chinese, ConversionVariant::Dialog, "Korvel写频软件 V1.0",
         TitleSet::ChineseConverted},
        {Language::Chinese, ConversionVariant::FileLoad, "Brennic对讲机写频软件 V1.2",
         TitleSet::ChineseConverted},
    };
    for (const auto& c : cases) {
        ChannelPlan plan = StartupPlan();
        plan.Titles[9] = "custom";
        EXPECT_EQ(ConvertTo(c.to, plan, c.variant), c.title);
        auto expected = GridTitles(c.titles);
        expected[9] = "custom";
        EXPECT_EQ(plan.Titles, expected);
    }
}

TEST(LanguageConversion, ValuesFieldByField) {
    ChannelPlan plan = StartupPlan();
    auto& ch = plan.Channels[0];
    ch.RxFrequency = "435.12500";
    ch.RxTone = Gbk("无");
    ch.TxTone = "D023N";
    ch.TxPower = Gbk("低");
    ch.Bandwidth = Gbk("窄带");
    ch.ScanAdd = Gbk("无");
    ch.SignallingMode = Gbk("特殊信令");
    // A word found in no list is copied unchanged.
    ch.PttId = "odd";
    plan.Channels[1].SignallingMode = Gbk("正常信令");
    // Feature settings are kept per language, and conversion writes the source language's set into
    // the target's. Words it cannot translate either leave the target value or are copied, as the
    // per-field notes say.
    auto& zh = plan.Features(Language::Chinese);
    zh.TotPreAlert = "7";
    zh.VoxGainLevel = Gbk("关");
    zh.MicSensitivity = "odd";  // leaves the English value
    zh.VoiceAnnunciation = Gbk("中文");
    zh.PttIdTiming = "BOTH";  // an English word in the Chinese set: target stays
    zh.Pf1Key = Gbk("瞬时取消静噪");
    zh.TimeOutTimer = "odd";  // copied
    zh.VoxFunction = true;
    plan.Features(Language::English).MicSensitivity = "High";
    plan.Dtmf.GroupCode = "A";
    plan.Dtmf.CallAlert = Gbk("连续");
    plan.Dtmf.Transpond = Gbk("告警");

    ConvertToEnglish(plan, ConversionVariant::Dialog);
    EXPECT_EQ(ch.RxTone, "None");
    EXPECT_EQ(ch.TxTone, "D023N");
    EXPECT_EQ(ch.TxPower, "Low");
    EXPECT_EQ(ch.Bandwidth, "Narrow");
    EXPECT_EQ(ch.ScanAdd, "No");
    EXPECT_EQ(ch.SignallingMode, "Encryption");
    EXPECT_EQ(ch.PttId, "odd");
    EXPECT_EQ(plan.Channels[1].SignallingMode, "None");
    // DCodeAssignment and AutoResetTimer were never set by the test, so they come through with
    // their startup values in English.
    const auto& en = plan.Features(Language::English);
    EXPECT_EQ(en.TotPreAlert, "7");
    EXPECT_EQ(en.VoxGainLevel, "Off");
    EXPECT_EQ(en.MicSensitivity, "High");
    EXPECT_EQ(en.VoiceAnnunciation, "Chinese");
    EXPECT_EQ(en.PttIdTiming, "BOT");
    EXPECT_EQ(en.Pf1Key, "Squelch Off Momentary");
    EXPECT_EQ(en.TimeOutTimer, "odd");
    EXPECT_TRUE(en.VoxFunction);
    EXPECT_EQ(plan.Dtmf.GroupCode, "A");
    EXPECT_EQ(plan.Dtmf.CallAlert, "Continuous");
    EXPECT_EQ(plan.Dtmf.Transpond, "Alert");
    EXPECT_EQ(plan.Dtmf.DCodeAssignment, "D Code");
    EXPECT_EQ(plan.Dtmf.AutoResetTimer, "10");

    // And back: every listed word returns; the Chinese set takes the English one's values.
    ConvertToChinese(plan, ConversionVariant::Dialog);
    EXPECT_EQ(ch.ScanAdd, Gbk("无"));
    EXPECT_EQ(ch.RxTone, Gbk("无"));
    // The English "High" set before the first conversion is now the Chinese value.
    EXPECT_EQ(plan.Features(Language::Chinese).MicSensitivity, Gbk("高"));
    EXPECT_EQ(plan.Features(Language::Chinese).PttIdTiming, Gbk("发射开始"));
    EXPECT_EQ(plan.Dtmf.CallAlert, Gbk("连续"));
    EXPECT_EQ(plan.Dtmf.DCodeAssignment, Gbk("D码"));
}

}  // namespace
}  // namespace fw
