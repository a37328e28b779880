#pragma once
// Where every field of the plan lives in the radio's memory, as tables of addresses, widths and
// byte/text rows. The decoder and the encoder walk these tables; no other code knows an address.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model/channel_plan.h"
#include "model/vocabulary_words.h"

namespace fw::layout {

// Channel records: 16 bytes each, channel n at kChannelBase + 16 * (n - 1).
constexpr size_t kChannelBase = 0x010;
constexpr size_t kChannelRecordSize = 16;
constexpr size_t ChannelAddress(int index) {
    return kChannelBase + kChannelRecordSize * index;
}

// Offsets inside a channel record and the bits of its flag bytes.
namespace record {
constexpr size_t kRxFrequency = 0;  // 4 bytes packed BCD; FF FF FF FF = blank channel
constexpr size_t kTxFrequency = 4;  // 4 bytes packed BCD; FF FF FF FF = no TX frequency
constexpr size_t kRxTone = 8;       // tone code, little-endian
constexpr size_t kTxTone = 10;
constexpr size_t kSignalling = 12;
constexpr size_t kPowerBandwidth = 13;
constexpr size_t kFlags = 14;
constexpr size_t kCarried = 15;  // not interpreted; copied over from the last read

constexpr uint8_t kEncryptionBit = 0x02;  // in kSignalling
constexpr uint8_t kHighPowerBit = 0x20;   // in kPowerBandwidth
constexpr uint8_t kWideBit = 0x10;        // in kPowerBandwidth
constexpr uint8_t kLowPowerBase = 0x0F;   // bits 0-3 always set
constexpr uint8_t kHighPowerBase = 0x2F;
constexpr uint8_t kPttIdBit = 0x01;     // in kFlags
constexpr uint8_t kNoTxBit = 0x10;      // in kFlags: the TX frequency is shown empty
constexpr uint8_t kFlagsWithTx = 0xA0;  // bits 5 and 7 always set
constexpr uint8_t kFlagsNoTx = 0xB0;
}  // namespace record

// The flag bits of a channel record and the texts they stand for. Encoding sets a bit when the
// field holds its "set" text; PTT ID is on for every text but its "clear" text.
struct ChannelBit {
    size_t offset;
    uint8_t mask;
    int column;
    const char* setChinese;
    const char* setEnglish;
    const char* clearChinese;
    const char* clearEnglish;
    bool setUnlessClearText = false;
};
const std::vector<ChannelBit>& ChannelBits();

// Texts of a set and a clear scan mask bit.
constexpr ChannelBit kScanAddTexts{0,
                                   0,
                                   kColScanAdd,
                                   words::kYes.chinese,
                                   words::kYes.english,
                                   words::kNo.chinese,
                                   words::kNo.english};

// Scan membership: bit k of kScanMask + 0 is channel k + 1, of kScanMask + 1 channel k + 9.
constexpr size_t kScanMask = 0x17E;

// The single-byte settings between 0x110 and 0x13D.
enum class SettingKind {
    Choice,       // byte <-> text by rows; other bytes and other texts leave field or byte alone
    Scaled,       // text = byte * scale; a text is its number / scale
    OffOrNumber,  // 0 <-> the row's word ("关"/"Off", "D码"/"D Code"); else the decimal number
    Flag,         // 1 on, 0 off; other bytes leave the box alone
    NonZeroFlag,  // any non-zero byte is on
    KeyFunction,  // PF keys: rows; any other byte is "无"/"None", any other text 0xFF
};

// One byte value and its texts, written in UTF-8 (converted to GBK where compared).
struct ChoiceRow {
    uint8_t value;
    const char* chinese;
    const char* english;
};
// A row whose texts are a vocabulary word.
constexpr ChoiceRow WordRow(uint8_t value, words::Pair word) {
    return {value, word.chinese, word.english};
}

using DtmfText = std::string DtmfSettings::*;
using FeatureText = std::string OptionalFeatures::*;
using DtmfFlag = bool DtmfSettings::*;
using FeatureFlag = bool OptionalFeatures::*;
using SettingTarget = std::variant<DtmfText, FeatureText, DtmfFlag, FeatureFlag>;

struct Setting {
    size_t address;
    SettingKind kind;
    SettingTarget target;
    const char* name;  // for messages
    std::vector<ChoiceRow> rows = {};
    int scale = 1;
    bool exactMultiple = false;  // Scaled: a text that is no multiple of scale cannot be encoded
};

const std::vector<Setting>& Settings();
const std::vector<ChoiceRow>& KeyFunctionRows();

// Text fields. Encoding writes the text cut to `width`, then `pad`; decoding reads up to the
// first terminator (or `width` bytes).
enum class BlankRule {
    None,        // an empty text is all padding anyway
    BlankFills,  // a blank text ("" or " ") is `width` bytes of 0xFF
    // Messages: an empty text is all 0xFF; in Chinese a single blank counts as empty as well,
    // in English it is written as the character 0x20.
    BlankInChinese,
};

struct TextField {
    size_t address;
    size_t width;
    uint8_t pad;
    BlankRule blank;
    std::variant<DtmfText, FeatureText> target;
};

// Fields that encoding and decoding place alike.
const std::vector<TextField>& SharedTextFields();

constexpr size_t kIdCode = 0x120;  // 10 bytes; decoding always takes the first three
constexpr size_t kIdCodeWidth = 10;
constexpr size_t kIdCodeFixedPart = 3;

// Stun fields: written at one place, read back from another.
constexpr size_t kStunCodeWrite = 0x1F0;
constexpr size_t kStunCodeWriteWidth = 10;
constexpr size_t kStunCodeRead = 0x1E0;
constexpr size_t kStunCodeReadWidth = 8;
constexpr size_t kStunTypeRead = 0x1F1;
constexpr size_t kStunTypeWrite = 0x1FA;  // always 0xFF: the stun type is display-only
// Stun type as decoding reads it; other bytes leave the field alone.
const std::vector<ChoiceRow>& StunTypeRows();

constexpr size_t kAutodialBase = 0x200;
constexpr size_t kAutodialWidth = 16;

constexpr size_t kMessage1 = 0x300;
constexpr size_t kMessage2 = 0x320;
constexpr size_t kMessageWidth = 32;

// Bytes every encoding writes with the same value.
struct FixedBytes {
    size_t address;
    std::vector<uint8_t> bytes;
};
const std::vector<FixedBytes>& FixedRanges();

// Bytes copied from the last read image: one range here plus byte 15 of every channel record.
struct CarriedRange {
    size_t address;
    size_t count;
};
constexpr CarriedRange kCarriedSettings{0x169, 7};

}  // namespace fw::layout
