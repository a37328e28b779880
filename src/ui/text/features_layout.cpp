/*
 * Describes the Optional Features dialog as one table of FeatureControl entries, in the same style
 * as the DTMF table. Here every control and label rectangle is a pair, one per language, because
 * the English layout shifts or widens some controls. Build() lists the controls group by group,
 * and FeatureControls() keeps the result in a static built on the first call. FeaturesFrame()
 * gives the dialog's caption and client size for each language.
 */
#include "ui/text/features_layout.h"

namespace fw {
namespace {

using R = FeatureRole;
using K = ControlKind;
using F = OptionalFeatures;

// Lists of the basic setup group: 100 wide at x 136, rows 30 apart from y 20, labels to the left.
QRect BasicList(int row) {
    // Row 0 is at y 20 and row 4 at y 140. The four check boxes below the lists use rows at 180
    // and 210.
    return {136, 20 + 30 * row, 100, 22};
}
QRect BasicLabel(int row) {
    return {2, 20 + 30 * row, 128, 22};
}
// Gives a control the same rectangle in both languages.
PerLanguage<QRect> Both(QRect r) {
    return {r, r};
}

// Groups take one rectangle per language. Most English groups start 3 to 5 pixels further right
// and some are taller, such as Key Assignment at 105 high against 97.
FeatureControl Group(R role, const char* zh, const char* en, QRect zhRect, QRect enRect) {
    return {role, K::Group, R::None, {zh, en}, {zhRect, enRect}, {}, {}};
}

FeatureControl List(R role, R group, const char* zh, const char* en, PerLanguage<QRect> rect,
                    PerLanguage<QRect> label, Field items, std::string F::*text) {
    return {role, K::List, group, {zh, en}, rect, label, items, text};
}

// Leaves the label rectangle and items empty and binds only the bool member through flag.
FeatureControl Check(R role, R group, const char* zh, const char* en, PerLanguage<QRect> rect,
                     bool F::*flag) {
    FeatureControl c{role, K::Check, group, {zh, en}, rect, {}, {}};
    c.flag = flag;
    return c;
}

FeatureControl Text(R role, R group, const char* zh, const char* en, PerLanguage<QRect> rect,
                    PerLanguage<QRect> label, std::string F::*text, int maxLength) {
    FeatureControl c{role, K::Text, group, {zh, en}, rect, label, {}, text};
    c.maxLength = maxLength;
    return c;
}

// A button has no parent group, label or bound member, but it has its own position per language.
FeatureControl Button(R role, const char* zh, const char* en, QRect zhRect, QRect enRect) {
    return {role, K::Button, R::None, {zh, en}, {zhRect, enRect}, {}, {}};
}

std::vector<FeatureControl> Build() {
    // An empty rectangle marks "no label". The two embedded message fields use it, with empty
    // captions, so each field shows only its text.
    const QRect none;
    return {
        Group(R::BasicGroup, "基本设置", "Basic Setup", {5, 5, 250, 240}, {8, 5, 255, 240}),
        List(R::TimeOutTimer, R::BasicGroup, "超时定时器(TOT)[S]", "Time Out Timer[TOT][s]",
             Both(BasicList(0)), Both(BasicLabel(0)), Field::TimeOutTimer, &F::TimeOutTimer),
        List(R::TotPreAlert, R::BasicGroup, "超时定时器预警[S]", "TOT Pre-Alert[s]",
             Both(BasicList(1)), Both(BasicLabel(1)), Field::TotPreAlert, &F::TotPreAlert),
        List(R::SquelchLevel, R::BasicGroup, "静噪电平", "Squelch Level", Both(BasicList(2)),
             Both(BasicLabel(2)), Field::SquelchLevel, &F::SquelchLevel),
        List(R::MicSensitivity, R::BasicGroup, "麦克风灵敏度", "Mic Sensitivity",
             Both(BasicList(3)), Both(BasicLabel(3)), Field::MicSensitivity, &F::MicSensitivity),
        List(R::VoiceAnnunciation, R::BasicGroup, "语音通知", "Voice Annunciation",
             Both(BasicList(4)), Both(BasicLabel(4)), Field::VoiceAnnunciation,
             &F::VoiceAnnunciation),
        Check(R::ScramblerActivation, R::BasicGroup, "扰频器激活", "Scrambler Activation",
              {QRect(32, 180, 118, 20), QRect(32, 180, 126, 20)}, &F::ScramblerActivation),
        Check(R::ScramblerBackup, R::BasicGroup, "扰频器备份", "Scrambler Backup",
              {QRect(32, 210, 118, 20), QRect(32, 210, 126, 20)}, &F::ScramblerBackup),
        Check(R::BatterySave, R::BasicGroup, "省电", "Battery Save",
              {QRect(152, 180, 92, 20), QRect(160, 180, 92, 20)}, &F::BatterySave),
        Check(R::Beep, R::BasicGroup, "哗音", "Beep",
              {QRect(152, 210, 92, 20), QRect(160, 210, 92, 20)}, &F::Beep),

        Group(R::VoxGroup, "VOX", "VOX", {5, 245, 250, 162}, {8, 245, 255, 162}),
        Check(R::VoxFunction, R::VoxGroup, "VOX功能", "VOX Function", Both({16, 18, 200, 17}),
              &F::VoxFunction),
        List(R::VoxGainLevel, R::VoxGroup, "VOX增益电平", "VOX Gain Level", Both({140, 35, 93, 22}),
             Both({2, 35, 132, 22}), Field::VoxGainLevel, &F::VoxGainLevel),
        List(R::VoxDelayTime, R::VoxGroup, "VOX延迟时间[S]", "VOX Delay Time[s]",
             Both({140, 60, 93, 22}), Both({2, 60, 132, 22}), Field::VoxDelayTime,
             &F::VoxDelayTime),
        Check(R::VoxCancelOperation, R::VoxGroup, "取消操作", "Cancel Operation",
              Both({32, 90, 200, 19}), &F::VoxCancelOperation),
        Check(R::VoxProceedTone, R::VoxGroup, "VOX可进行调音", "VOX Proceed Tone",
              Both({32, 115, 200, 19}), &F::VoxProceedTone),
        Check(R::VoxInhibitOnReceive, R::VoxGroup, "接收时禁止VOX", "VOX Inhibit On Receive",
              Both({32, 140, 200, 19}), &F::VoxInhibitOnReceive),

        Group(R::PttIdGroup, "PTT ID", "PTT ID", {260, 5, 230, 145}, {265, 5, 230, 145}),
        List(R::PttIdType, R::PttIdGroup, "PTT ID类型", "PTT ID Type", Both({80, 20, 130, 22}),
             Both({2, 20, 74, 22}), Field::PttIdType, &F::PttIdType),
        List(R::PttIdTiming, R::PttIdGroup, "PTT ID", "PTT ID", Both({80, 50, 130, 22}),
             Both({2, 50, 74, 22}), Field::PttIdTiming, &F::PttIdTiming),
        Text(R::BeginOfTxCode, R::PttIdGroup, "发射开始", "Begin of TX",
             {QRect(80, 80, 120, 22), QRect(80, 80, 121, 22)}, Both({2, 80, 74, 22}),
             &F::BeginOfTxCode, 16),
        Text(R::EndOfTxCode, R::PttIdGroup, "发射结束", "End of TX",
             {QRect(80, 110, 120, 22), QRect(80, 110, 121, 22)}, Both({2, 110, 74, 22}),
             &F::EndOfTxCode, 16),

        Group(R::KeyGroup, "键设置", "Key Assignment", {260, 150, 230, 97}, {265, 150, 230, 105}),
        List(R::Pf1Key, R::KeyGroup, "PF1：", "PF1：", Both({48, 25, 150, 22}),
             Both({4, 25, 42, 22}), Field::Pf1Key, &F::Pf1Key),
        List(R::Pf2Key, R::KeyGroup, "PF2：", "PF2：", Both({48, 60, 150, 22}),
             Both({4, 60, 42, 22}), Field::Pf2Key, &F::Pf2Key),

        Group(R::MessageGroup, "嵌入信息", "Embedded Message", {260, 250, 230, 101},
              {265, 260, 230, 101}),
        Text(R::EmbeddedMessage1, R::MessageGroup, "", "", Both({12, 28, 205, 22}), Both(none),
             &F::EmbeddedMessage1, 32),
        Text(R::EmbeddedMessage2, R::MessageGroup, "", "", Both({12, 62, 205, 22}), Both(none),
             &F::EmbeddedMessage2, 32),

        Button(R::DefaultButton, "默认", "Default", {280, 368, 75, 28}, {296, 368, 70, 27}),
        Button(R::CloseButton, "关闭", "Close", {376, 368, 75, 28}, {392, 368, 70, 27}),
    };
}

}  // namespace

// Built once on the first call; the reference stays valid for the whole process.
const std::vector<FeatureControl>& FeatureControls() {
    static const std::vector<FeatureControl> table = Build();
    return table;
}

// The caption and client size are paired by language: Chinese uses 496 by 412 and English 498 by
// 410.
const DialogFrame& FeaturesFrame() {
    static const DialogFrame frame{{"可选功能", "Optional Features"},
                                   {QSize(496, 412), QSize(498, 410)}};
    return frame;
}

}  // namespace fw
