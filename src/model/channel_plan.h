#pragma once
// The channel plan: everything the user edits for one radio, held as the texts the user sees
// (GBK byte strings, in the language in force) and check marks as bool. Files, the codec, the
// report and the language conversion read and write it; the windows bind to it.

#include <array>
#include <string>

#include "model/language.h"

namespace fw {

constexpr int kChannelCount = 16;
constexpr int kColumnCount = 10;
constexpr int kAutodialCount = 8;

// Columns of the channel grid (and of a plan file's grid lines).
enum Column : int {
    kColChannelNumber = 0,
    kColRxFrequency = 1,
    kColTxFrequency = 2,
    kColRxTone = 3,
    kColTxTone = 4,
    kColTxPower = 5,
    kColBandwidth = 6,
    kColScanAdd = 7,
    kColSignallingMode = 8,
    kColPttId = 9,
};

using GridRow = std::array<std::string, kColumnCount>;

struct ChannelEntry {
    std::string ChannelNumber;
    std::string RxFrequency;
    std::string TxFrequency;
    std::string RxTone;
    std::string TxTone;
    std::string TxPower;
    std::string Bandwidth;
    std::string ScanAdd;
    std::string SignallingMode;
    std::string PttId;

    // The field shown in grid column `column` (0 to 9).
    std::string& operator[](int column);
    const std::string& operator[](int column) const;

    bool operator==(const ChannelEntry&) const = default;
};

struct OptionalFeatures {
    std::string TimeOutTimer;
    std::string TotPreAlert;
    std::string SquelchLevel;
    std::string MicSensitivity;
    std::string VoiceAnnunciation;
    bool ScramblerActivation = false;
    bool ScramblerBackup = false;
    bool BatterySave = false;
    bool Beep = true;
    bool VoxFunction = false;
    std::string VoxGainLevel;
    std::string VoxDelayTime;
    bool VoxCancelOperation = false;
    bool VoxProceedTone = false;
    bool VoxInhibitOnReceive = false;
    std::string PttIdType;
    std::string PttIdTiming;
    std::string BeginOfTxCode;
    std::string EndOfTxCode;
    std::string Pf1Key;
    std::string Pf2Key;
    std::string EmbeddedMessage1;
    std::string EmbeddedMessage2;

    bool operator==(const OptionalFeatures&) const = default;
};

struct DtmfSettings {
    std::string DtmfSpeed;
    std::string FirstDigitTime;
    std::string FirstDigitDelay;
    std::string StarHashToneTime;
    std::string DCodeAssignment;
    bool DtmfSideTone = true;
    std::string IdCode;
    std::string GroupCode;
    std::string AutoResetTimer;
    std::string CallAlert;
    std::string Transpond;
    bool ClearToTranspond = false;
    std::string StunCode;
    std::string StunType;
    std::array<std::string, kAutodialCount> AutodialMemory;

    bool operator==(const DtmfSettings&) const = default;
};

struct ChannelPlan {
    // Grid row 0: the column titles as the grid shows them (files carry them).
    GridRow Titles;
    std::array<ChannelEntry, kChannelCount> Channels;
    // One set of optional features per language, as the two dialogs hold them
    // (index LanguageIndex). The set of the language in force is the plan's.
    std::array<OptionalFeatures, 2> FeatureSets;
    DtmfSettings Dtmf;

    OptionalFeatures& Features(Language language) { return FeatureSets[LanguageIndex(language)]; }
    const OptionalFeatures& Features(Language language) const {
        return FeatureSets[LanguageIndex(language)];
    }

    bool operator==(const ChannelPlan&) const = default;
};

// A text counts as empty when it is "" or a single blank.
inline bool IsEmptyText(const std::string& text) { return text.empty() || text == " "; }

// Every channel blank, DTMF and the given language's optional features to their defaults.
// Titles and channel numbers stay. Order: DTMF, channels, features.
void ResetPlan(ChannelPlan& plan, Language language);
void ResetFeatures(OptionalFeatures& features, Language language);
void ResetDtmf(DtmfSettings& dtmf, Language language);

// The plan as the program starts: Chinese titles, channels numbered 1 to 16 and blank, each
// feature set at its own language's defaults, DTMF defaults in Chinese.
ChannelPlan StartupPlan();

}  // namespace fw
