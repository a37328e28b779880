#pragma once
// The display vocabularies of both languages: for every choice field the items its list offers
// (in start-up order), the texts that differ between the languages (field by field, since one
// Chinese word stands for different English words in different fields) and the default.
// All texts are GBK byte strings.

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/language.h"

namespace fw {

enum class Field {
    // channel grid
    RxTone,
    TxTone,
    TxPower,
    Bandwidth,
    ScanAdd,
    SignallingMode,
    PttId,
    // optional features
    TimeOutTimer,
    TotPreAlert,
    SquelchLevel,
    MicSensitivity,
    VoiceAnnunciation,
    VoxGainLevel,
    VoxDelayTime,
    PttIdType,
    PttIdTiming,
    Pf1Key,
    Pf2Key,
    // DTMF
    DtmfSpeed,
    FirstDigitTime,
    FirstDigitDelay,
    StarHashToneTime,
    DCodeAssignment,
    GroupCode,
    AutoResetTimer,
    CallAlert,
    Transpond,
    StunType,
};

struct FieldVocabulary {
    // Items of the field's list per language (index LanguageIndex), in start-up order.
    std::array<std::vector<std::string>, 2> items;
    // (Chinese, English) pairs of the texts that differ between the languages.
    std::vector<std::pair<std::string, std::string>> pairs;
    // Default per language (for grid columns: the text a row takes when it is first filled).
    std::array<std::string, 2> defaults;
};

const FieldVocabulary& Vocabulary(Field field);

// The text of `field` in language `to`, when `text` is one of the other language's words of that
// field; nullopt when it is not (numbers, letters and unknown texts).
std::optional<std::string> TranslateValue(Field field, const std::string& text, Language to);

// "无" / "None".
const std::string& NoToneText(Language language);
// The 217 tone texts offered by the grid's tone columns (no-tone text first).
const std::vector<std::string>& ToneList(Language language);
// The 83 DCS codes as three octal digits each, in list order.
const std::vector<std::string>& DcsCodes();

// Grid title rows. Column 9 is "PTT ID" in every set.
enum class TitleSet {
    ChineseStartup,     // as the program starts
    ChineseConverted,   // set by the conversion to Chinese (a blank before the tone words)
    EnglishDialog,      // set by the language dialog's conversion to English
    EnglishFileLoad,    // set by the conversion to English when a file is loaded
};
std::array<std::string, 10> GridTitles(TitleSet set);

}  // namespace fw
