/*
 * Rewrites a ChannelPlan's language-dependent values into the target language in place, driven by
 * tables of member pointers. ConvertTo replaces the grid titles, translates each channel's word
 * columns, and rebuilds the target's optional features from the other language's set. It then
 * translates the DTMF values and returns the title for the language and variant. Wherever
 * TranslateValue yields nothing, an in-place field keeps its text.
 */
#include "model/language_conversion.h"

#include <utility>

#include "model/vocabulary.h"

namespace fw {
namespace {

// Feature texts that are the same in both languages.
std::string OptionalFeatures::*const kCopiedFeatures[] = {
    &OptionalFeatures::TimeOutTimer,     &OptionalFeatures::SquelchLevel,
    &OptionalFeatures::VoxDelayTime,     &OptionalFeatures::PttIdType,
    &OptionalFeatures::BeginOfTxCode,    &OptionalFeatures::EndOfTxCode,
    &OptionalFeatures::EmbeddedMessage1, &OptionalFeatures::EmbeddedMessage2,
};

// Feature texts with words of their own per language. A word of the other language is
// translated; any other text is copied (`copyOthers`) or leaves the target as it was.
struct TranslatedFeature {
    // Member copied into the target set; field picks the word list TranslateValue consults.
    std::string OptionalFeatures::*member;
    Field field;
    // True: a text with no translation still overwrites the target; false: the target keeps its
    // own value.
    bool copyOthers;
};
const TranslatedFeature kTranslatedFeatures[] = {
    {&OptionalFeatures::TotPreAlert, Field::TotPreAlert, true},
    {&OptionalFeatures::VoxGainLevel, Field::VoxGainLevel, true},
    {&OptionalFeatures::MicSensitivity, Field::MicSensitivity, false},
    {&OptionalFeatures::VoiceAnnunciation, Field::VoiceAnnunciation, false},
    {&OptionalFeatures::PttIdTiming, Field::PttIdTiming, false},
    {&OptionalFeatures::Pf1Key, Field::Pf1Key, false},
    {&OptionalFeatures::Pf2Key, Field::Pf2Key, false},
};

// Check boxes carry over unchanged whichever way the conversion goes.
bool OptionalFeatures::*const kFeatureBoxes[] = {
    &OptionalFeatures::ScramblerActivation,
    &OptionalFeatures::ScramblerBackup,
    &OptionalFeatures::Beep,
    &OptionalFeatures::BatterySave,
    &OptionalFeatures::VoxCancelOperation,
    &OptionalFeatures::VoxProceedTone,
    &OptionalFeatures::VoxInhibitOnReceive,
    &OptionalFeatures::VoxFunction,
};

// Grid columns whose words differ between the languages.
const std::pair<int, Field> kGridColumns[] = {
    {kColRxTone, Field::RxTone},   {kColTxTone, Field::TxTone},
    {kColTxPower, Field::TxPower}, {kColBandwidth, Field::Bandwidth},
    {kColScanAdd, Field::ScanAdd}, {kColSignallingMode, Field::SignallingMode},
    {kColPttId, Field::PttId},
};

// DTMF values translated in place; any other value stays.
const std::pair<std::string DtmfSettings::*, Field> kDtmfValues[] = {
    {&DtmfSettings::DCodeAssignment, Field::DCodeAssignment},
    {&DtmfSettings::GroupCode, Field::GroupCode},
    {&DtmfSettings::AutoResetTimer, Field::AutoResetTimer},
    {&DtmfSettings::CallAlert, Field::CallAlert},
    {&DtmfSettings::Transpond, Field::Transpond},
};

// Untranslated text stays as it was.
void TranslateInPlace(std::string& text, Field field, Language to) {
    if (auto translated = TranslateValue(field, text, to))
        text = *translated;
}

// Chinese uses one title set whatever the variant; English picks the dialog or file-load set.
TitleSet Titles(Language to, ConversionVariant variant) {
    if (to == Language::Chinese)
        return TitleSet::ChineseConverted;
    return variant == ConversionVariant::Dialog ? TitleSet::EnglishDialog
                                                : TitleSet::EnglishFileLoad;
}

}  // namespace

// Four fixed titles chosen by target language and variant.
std::string ConversionTitle(Language to, ConversionVariant variant) {
    const bool dialog = variant == ConversionVariant::Dialog;
    if (to == Language::English) {
        return dialog ? "Korvel Write Freq V1.2" : "Brennic Write Freq V1.2";
    }
    return dialog ? "Korvel写频软件 V1.0" : "Brennic对讲机写频软件 V1.2";
}

std::string ConvertTo(Language to, ChannelPlan& plan, ConversionVariant variant) {
    const auto titles = GridTitles(Titles(to, variant));
    // Columns before kColPttId get new titles; kColPttId and any later column keep theirs.
    for (int c = 0; c < kColPttId; ++c)  // "PTT ID" stays as it is
        plan.Titles[c] = titles[c];

    for (auto& ch : plan.Channels) {
        for (const auto& [column, field] : kGridColumns)
            TranslateInPlace(ch[column], field, to);
    }

    // Converting into English reads the Chinese feature set and overwrites the English one; the
    // source set is only read.
    const OptionalFeatures& from = plan.Features(OtherLanguage(to));
    OptionalFeatures& into = plan.Features(to);
    for (auto member : kCopiedFeatures)
        into.*member = from.*member;
    for (const auto& rule : kTranslatedFeatures) {
        const std::string& text = from.*rule.member;
        if (auto translated = TranslateValue(rule.field, text, to)) {
            into.*rule.member = *translated;
        } else if (rule.copyOthers) {
            into.*rule.member = text;
        }
    }
    for (auto box : kFeatureBoxes)
        into.*box = from.*box;

    // DTMF values live in a single set and are translated where they stand.
    for (const auto& [member, field] : kDtmfValues)
        TranslateInPlace(plan.Dtmf.*member, field, to);
    return ConversionTitle(to, variant);
}

std::string ConvertToEnglish(ChannelPlan& plan, ConversionVariant variant) {
    return ConvertTo(Language::English, plan, variant);
}

std::string ConvertToChinese(ChannelPlan& plan, ConversionVariant variant) {
    return ConvertTo(Language::Chinese, plan, variant);
}

}  // namespace fw
