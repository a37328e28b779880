/*
 * Maps grid columns onto channel fields and fills a plan with defaults. Cell serves both the const
 * and the non-const operator[]. Default reads a field's text for one language from the vocabulary.
 * The reset functions rebuild a language's features, the DTMF settings and the channel cells from
 * those defaults or from fixed literals, and StartupPlan combines them for the program's first
 * plan.
 */
#include "model/channel_plan.h"

#include <stdexcept>

#include "model/vocabulary.h"

namespace fw {
namespace {

// Entry deduces as const ChannelEntry for the const operator[], so auto& becomes const
// std::string& and one switch serves both. A column outside 0 to 9 throws std::out_of_range naming
// it, e.g. "grid column 10".
template <typename Entry>
auto& Cell(Entry& e, int column) {
    switch (column) {
        case kColChannelNumber: return e.ChannelNumber;
        case kColRxFrequency: return e.RxFrequency;
        case kColTxFrequency: return e.TxFrequency;
        case kColRxTone: return e.RxTone;
        case kColTxTone: return e.TxTone;
        case kColTxPower: return e.TxPower;
        case kColBandwidth: return e.Bandwidth;
        case kColScanAdd: return e.ScanAdd;
        case kColSignallingMode: return e.SignallingMode;
        case kColPttId: return e.PttId;
    }
    throw std::out_of_range("grid column " + std::to_string(column));
}

// Returns a reference into the field's defaults, picking the entry at the language's index.
const std::string& Default(Field field, Language language) {
    return Vocabulary(field).defaults[LanguageIndex(language)];
}

}  // namespace

std::string& ChannelEntry::operator[](int column) { return Cell(*this, column); }
const std::string& ChannelEntry::operator[](int column) const { return Cell(*this, column); }

// The choice texts come from the language's defaults. Check marks, the begin-of-transmission code
// and the cleared texts are the same literals for both languages. Beep is the only check mark set
// on.
void ResetFeatures(OptionalFeatures& f, Language l) {
    f.TimeOutTimer = Default(Field::TimeOutTimer, l);
    f.TotPreAlert = Default(Field::TotPreAlert, l);
    f.SquelchLevel = Default(Field::SquelchLevel, l);
    f.MicSensitivity = Default(Field::MicSensitivity, l);
    f.VoiceAnnunciation = Default(Field::VoiceAnnunciation, l);
    f.ScramblerActivation = false;
    f.ScramblerBackup = false;
    f.Beep = true;
    f.BatterySave = false;
    f.VoxFunction = false;
    f.VoxGainLevel = Default(Field::VoxGainLevel, l);
    f.VoxDelayTime = Default(Field::VoxDelayTime, l);
    f.VoxCancelOperation = false;
    f.VoxProceedTone = false;
    f.VoxInhibitOnReceive = false;
    f.PttIdType = Default(Field::PttIdType, l);
    f.PttIdTiming = Default(Field::PttIdTiming, l);
    f.BeginOfTxCode = "23859";
    f.EndOfTxCode.clear();
    f.Pf1Key = Default(Field::Pf1Key, l);
    f.Pf2Key = Default(Field::Pf2Key, l);
    f.EmbeddedMessage1.clear();
    f.EmbeddedMessage2.clear();
}

// Besides the language's defaults, the side tone is set on, the ID code becomes "000", and the
// stun code and all eight autodial memories are emptied.
void ResetDtmf(DtmfSettings& d, Language l) {
    d.DtmfSpeed = Default(Field::DtmfSpeed, l);
    d.FirstDigitTime = Default(Field::FirstDigitTime, l);
    d.FirstDigitDelay = Default(Field::FirstDigitDelay, l);
    d.StarHashToneTime = Default(Field::StarHashToneTime, l);
    d.AutoResetTimer = Default(Field::AutoResetTimer, l);
    d.StunType = Default(Field::StunType, l);
    d.DtmfSideTone = true;
    d.ClearToTranspond = false;
    d.IdCode = "000";
    d.StunCode.clear();
    d.DCodeAssignment = Default(Field::DCodeAssignment, l);
    d.GroupCode = Default(Field::GroupCode, l);
    d.CallAlert = Default(Field::CallAlert, l);
    d.Transpond = Default(Field::Transpond, l);
    for (auto& m : d.AutodialMemory) m.clear();
}

void ResetPlan(ChannelPlan& plan, Language language) {
    ResetDtmf(plan.Dtmf, language);
    for (auto& ch : plan.Channels) {
        // Starting at column 1 leaves column 0, the channel number, untouched, while operator[]
        // clears the nine other cells.
        for (int c = kColRxFrequency; c < kColumnCount; ++c) ch[c].clear();
    }
    // Only the set of `language` is reset; the other language's feature set keeps its contents.
    ResetFeatures(plan.Features(language), language);
}

ChannelPlan StartupPlan() {
    ChannelPlan plan;
    plan.Titles = GridTitles(TitleSet::ChineseStartup);
    for (int i = 0; i < kChannelCount; ++i) {
        plan.Channels[i].ChannelNumber = std::to_string(i + 1);
    }
    // The English set is reset here because ResetPlan resets only the Chinese one. Afterwards each
    // set holds its own language's defaults and DTMF holds the Chinese ones. The channel numbers
    // "1" to "16" survive because ResetPlan skips column 0.
    ResetFeatures(plan.Features(Language::English), Language::English);
    ResetPlan(plan, Language::Chinese);
    return plan;
}

}  // namespace fw
