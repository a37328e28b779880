/*
 * Checks the model layer's text handling: conversion between UTF-8 and GBK in strict and lossy
 * forms, the fixed tone list in both languages, field-by-field translation of stored values, and
 * the startup channel plan with its reset helpers. Expected values go through Gbk() before
 * comparing, because the model holds its texts in GBK. The reset checks first put values into a
 * plan or DTMF block, then confirm which parts are cleared and which are kept.
 */
#include <gtest/gtest.h>

#include "model/channel_plan.h"
#include "model/gbk.h"
#include "model/vocabulary.h"

namespace fw {
namespace {

// The strict decoder gives an empty optional for an invalid byte. The lossy decoder keeps the
// characters around it and replaces only the bad byte. Encoding the other way turns a character
// with no GBK form into a question mark.
TEST(Gbk, ConvertsBothWaysAndRefusesBadBytes) {
    EXPECT_EQ(Gbk("无"), "\xCE\xDE");
    EXPECT_EQ(GbkToUtf8("\xCE\xDE").value(), "无");
    EXPECT_FALSE(GbkToUtf8("\xFF").has_value());
    EXPECT_EQ(GbkToUtf8Lossy("A\xFF" "B"), "A\xEF\xBF\xBD" "B");
    EXPECT_EQ(Utf8ToGbkLossy("a\xF0\x9F\x98\x80z"), "a?z");  // an emoji has no GBK form
}

TEST(Vocabulary, ToneListHas217TextsInOrder) {
    const auto& zh = ToneList(Language::Chinese);
    const auto& en = ToneList(Language::English);
    ASSERT_EQ(zh.size(), 217u);
    ASSERT_EQ(en.size(), 217u);
    EXPECT_EQ(zh[0], Gbk("无"));
    EXPECT_EQ(en[0], "None");
    EXPECT_EQ(en[1], "67.0");
    EXPECT_EQ(en[50], "254.1");
    EXPECT_EQ(en[51], "D023N");
    EXPECT_EQ(en[133], "D754N");
    EXPECT_EQ(en[134], "D023I");
    EXPECT_EQ(en[216], "D754I");
}

// One stored text maps differently per field: the no-tone word becomes No for scan-add but None
// for a tone. A field with no translation entry, such as the TOT pre-alert, yields an empty
// optional rather than its input.
TEST(Vocabulary, TranslationIsFieldByField) {
    EXPECT_EQ(TranslateValue(Field::ScanAdd, Gbk("无"), Language::English), "No");
    EXPECT_EQ(TranslateValue(Field::RxTone, Gbk("无"), Language::English), "None");
    EXPECT_EQ(TranslateValue(Field::SignallingMode, Gbk("正常信令"), Language::English), "None");
    EXPECT_EQ(TranslateValue(Field::SignallingMode, "None", Language::Chinese), Gbk("正常信令"));
    EXPECT_EQ(TranslateValue(Field::VoiceAnnunciation, "English", Language::Chinese), Gbk("英文"));
    EXPECT_FALSE(TranslateValue(Field::TotPreAlert, "5", Language::English).has_value());
}

TEST(ChannelPlan, StartupPlanAndResets) {
    ChannelPlan plan = StartupPlan();
    EXPECT_EQ(plan.Titles[0], Gbk("信道"));
    EXPECT_EQ(plan.Titles[9], "PTT ID");
    EXPECT_EQ(plan.Channels[15].ChannelNumber, "16");
    EXPECT_TRUE(plan.Channels[0].RxFrequency.empty());
    EXPECT_EQ(plan.Features(Language::Chinese).TotPreAlert, Gbk("关"));
    EXPECT_EQ(plan.Features(Language::English).TotPreAlert, "Off");
    EXPECT_EQ(plan.Features(Language::English).VoxGainLevel, "5");
    EXPECT_EQ(plan.Dtmf.CallAlert, Gbk("常规"));
    EXPECT_EQ(plan.Dtmf.AutoResetTimer, "10");

    // Both languages run through the same checks. The expected texts are written in UTF-8 and pass
    // through Gbk(), so one comparison serves either language.
    struct Case {
        Language language;
        const char* dcode;
        const char* group;
        const char* callAlert;
        const char* transpond;
    };
    for (const Case& c : {Case{Language::English, "D Code", "Off", "Normal", "Off"},
                          Case{Language::Chinese, "D码", "关", "常规", "关"}}) {
        DtmfSettings d;
        // A filled autodial slot shows that ResetDtmf clears the memories as well as writing the
        // defaults.
        d.AutodialMemory[3] = "123";
        ResetDtmf(d, c.language);
        EXPECT_EQ(d.DCodeAssignment, Gbk(c.dcode));
        EXPECT_EQ(d.GroupCode, Gbk(c.group));
        EXPECT_EQ(d.CallAlert, Gbk(c.callAlert));
        EXPECT_EQ(d.Transpond, Gbk(c.transpond));
        EXPECT_TRUE(d.AutodialMemory[3].empty());
    }

    plan.Channels[2].RxFrequency = "145.50000";
    plan.Channels[2].PttId = Gbk("关");
    plan.Titles[1] = "custom";
    // ResetPlan empties every channel field but renumbers each row, and it leaves the column
    // titles alone, so the custom title survives.
    ResetPlan(plan, Language::Chinese);
    EXPECT_EQ(plan.Channels[2].ChannelNumber, "3");
    EXPECT_TRUE(plan.Channels[2].RxFrequency.empty());
    EXPECT_TRUE(plan.Channels[2].PttId.empty());
    EXPECT_EQ(plan.Titles[1], "custom");
}

}  // namespace
}  // namespace fw
