/*
 * Holds the radio's layout tables: the settings with their addresses, kinds, plan members and
 * value rows, the rows shared by the PF keys, the stun type rows, and the per-channel flag bits.
 * It also holds the text fields the decoder and encoder share and the byte ranges whose content is
 * fixed. Each accessor builds its vector as a function-local static on first call and returns a
 * reference to it. Callers such as the comparison's field table can therefore keep references into
 * these rows for the rest of the program.
 */
#include "image/image_layout.h"

namespace fw::layout {
namespace {

std::vector<uint8_t> Repeat(uint8_t value, size_t count) {
    return std::vector<uint8_t>(count, value);
}

const std::vector<ChoiceRow> kDigitTime = {
    {0, "0", "0"}, {1, "100", "100"}, {2, "500", "500"}, {3, "1000", "1000"}};

}  // namespace

// The PF key rows are shared by both keys; byte 1 and 12 to 254 have no function.
const std::vector<ChoiceRow>& KeyFunctionRows() {
    using words::kKeyFunctions;
    // Row values match word indices from 2 to 11, while byte 0 takes word 1 and 0xFF takes word 0.
    // Each word from 0 to 11 therefore appears exactly once.
    static const std::vector<ChoiceRow> rows = {
        WordRow(0, kKeyFunctions[1]),  WordRow(2, kKeyFunctions[2]),  WordRow(3, kKeyFunctions[3]),
        WordRow(4, kKeyFunctions[4]),  WordRow(5, kKeyFunctions[5]),  WordRow(6, kKeyFunctions[6]),
        WordRow(7, kKeyFunctions[7]),  WordRow(8, kKeyFunctions[8]),  WordRow(9, kKeyFunctions[9]),
        WordRow(10, kKeyFunctions[10]), WordRow(11, kKeyFunctions[11]),
        WordRow(0xFF, kKeyFunctions[0]),
    };
    return rows;
}

const std::vector<Setting>& Settings() {
    using K = SettingKind;
    using D = DtmfSettings;
    using F = OptionalFeatures;
    // Each entry lists the address, kind, plan member, English name and value rows, then a scale
    // and one more flag where given. The entries run in ascending address order. Several addresses
    // they skip (0x11B, 0x11F, 0x12E, 0x133, 0x13E) hold fixed bytes in FixedRanges instead. Group
    // code rows store a character's ASCII code, 0x41 for A. A byte with no matching row shows in
    // hex in the comparison.
    static const std::vector<Setting> settings = {
        {0x110,
         K::Choice,
         &D::DtmfSpeed,
         "DTMF speed",
         {{0, "6", "6"}, {1, "8", "8"}, {2, "10", "10"}, {3, "15", "15"}}},
        {0x111, K::Choice, &D::FirstDigitTime, "First digit time", kDigitTime},
        {0x112, K::Scaled, &D::FirstDigitDelay, "First digit delay", {}, 10, true},
        {0x113, K::Choice, &D::StarHashToneTime, "*/# tone time", kDigitTime},
        {0x114,
         K::OffOrNumber,
         &D::DCodeAssignment,
         "D code assignment",
         {WordRow(0, words::kDCode)}},
        {0x115, K::NonZeroFlag, &D::DtmfSideTone, "DTMF side tone"},
        {0x116,
         K::Choice,
         &D::GroupCode,
         "Group code",
         {WordRow(0, words::kOff),
          {0x41, "A", "A"},
          {0x42, "B", "B"},
          {0x43, "C", "C"},
          {0x44, "D", "D"},
          {0x2A, "*", "*"},
          {0x23, "#", "#"}}},
        {0x117, K::OffOrNumber, &D::AutoResetTimer, "Auto reset timer", {WordRow(0, words::kOff)}},
        {0x118,
         K::Choice,
         &D::CallAlert,
         "Call alert",
         {WordRow(0, words::kNormal), WordRow(1, words::kContinuous), WordRow(2, words::kOff)}},
        {0x119,
         K::Choice,
         &D::Transpond,
         "Transpond",
         {WordRow(0, words::kOff), WordRow(1, words::kAlert), WordRow(2, words::kIdCode)}},
        {0x11A, K::NonZeroFlag, &D::ClearToTranspond, "Clear to transpond"},
        {0x11D, K::KeyFunction, &F::Pf1Key, "PF1 key", KeyFunctionRows()},
        {0x11E, K::KeyFunction, &F::Pf2Key, "PF2 key", KeyFunctionRows()},
        {0x12C, K::Flag, &F::ScramblerActivation, "Scrambler activation"},
        {0x12D, K::Flag, &F::ScramblerBackup, "Scrambler backup"},
        {0x12F,
         K::Choice,
         &F::VoiceAnnunciation,
         "Voice annunciation",
         {WordRow(0, words::kOff), WordRow(1, words::kChinese), WordRow(2, words::kEnglish)}},
        {0x130, K::Scaled, &F::TimeOutTimer, "Time-out timer", {}, 15},
        {0x131, K::OffOrNumber, &F::TotPreAlert, "TOT pre-alert", {WordRow(0, words::kOff)}},
        {0x132,
         K::Choice,
         &F::PttIdTiming,
         "PTT ID timing",
         {WordRow(0, words::kBeginOfTx), WordRow(1, words::kEndOfTx), WordRow(2, words::kBoth)}},
        {0x134, K::Scaled, &F::SquelchLevel, "Squelch level"},
        {0x135, K::Flag, &F::BatterySave, "Battery save"},
        {0x136, K::Flag, &F::Beep, "Beep"},
        {0x137, K::Flag, &F::VoxCancelOperation, "VOX cancel operation"},
        {0x138, K::Flag, &F::VoxInhibitOnReceive, "VOX inhibit on receive"},
        {0x139, K::Flag, &F::VoxFunction, "VOX function"},
        {0x13A, K::OffOrNumber, &F::VoxGainLevel, "VOX gain level", {WordRow(0, words::kOff)}},
        {0x13B,
         K::Choice,
         &F::VoxDelayTime,
         "VOX delay time",
         {{0, "0.3", "0.3"},
          {1, "0.5", "0.5"},
          {2, "1", "1"},
          {3, "1.5", "1.5"},
          {4, "2", "2"},
          {5, "3", "3"}}},
        {0x13C, K::Flag, &F::VoxProceedTone, "VOX proceed tone"},
        {0x13D,
         K::Choice,
         &F::MicSensitivity,
         "Mic sensitivity",
         {WordRow(0, words::kNormal), WordRow(1, words::kHigh)}},
    };
    return settings;
}

const std::vector<ChannelBit>& ChannelBits() {
    using namespace words;
    // Flattens each pair of words into a ChannelBit's four texts; of the entries below, only the
    // PTT ID bit passes true for setUnlessClear.
    auto bit = [](size_t offset, uint8_t mask, int column, Pair set, Pair clear,
                  bool setUnlessClear = false) {
        return ChannelBit{offset,      mask,          column,         set.chinese,
                          set.english, clear.chinese, clear.english, setUnlessClear};
    };
    // Two of the four bits share the power/bandwidth byte under different masks. This lets the
    // comparison report TX power and bandwidth as separate fields.
    static const std::vector<ChannelBit> bits = {
        bit(record::kSignalling, record::kEncryptionBit, kColSignallingMode, kEncryption,
            kNormalSignalling),
        bit(record::kPowerBandwidth, record::kHighPowerBit, kColTxPower, kHigh, kLow),
        bit(record::kPowerBandwidth, record::kWideBit, kColBandwidth, kWide, kNarrow),
        bit(record::kFlags, record::kPttIdBit, kColPttId, kOn, kOff, true),
    };
    return bits;
}

const std::vector<ChoiceRow>& StunTypeRows() {
    // Bytes 1 and 0xFF carry the same text, so an erased 0xFF byte reads as TX/RX Inhibit; any
    // other byte has no row.
    static const std::vector<ChoiceRow> rows = {{0, "TX Inhibit", "TX Inhibit"},
                                                {1, "TX/RX Inhibit", "TX/RX Inhibit"},
                                                {0xFF, "TX/RX Inhibit", "TX/RX Inhibit"}};
    return rows;
}

const std::vector<TextField>& SharedTextFields() {
    // Each entry gives the address, the width, the 0xFF byte, a blank rule and the
    // OptionalFeatures member it maps to. Only the two embedded messages use BlankInChinese. The
    // order matters because the comparison names these entries by position.
    static const std::vector<TextField> fields = {
        {0x140, 16, 0xFF, BlankRule::None, &OptionalFeatures::BeginOfTxCode},
        {0x150, 16, 0xFF, BlankRule::None, &OptionalFeatures::EndOfTxCode},
        {kMessage1, kMessageWidth, 0xFF, BlankRule::BlankInChinese,
         &OptionalFeatures::EmbeddedMessage1},
        {kMessage2, kMessageWidth, 0xFF, BlankRule::BlankInChinese,
         &OptionalFeatures::EmbeddedMessage2},
    };
    return fields;
}

const std::vector<FixedBytes>& FixedRanges() {
    // Each entry is a start address and the exact bytes found there, in ascending address order.
    // The 0x1C0 entry spans 48 bytes up to 0x1EF, and the 0x280 entry spans 128 bytes up to 0x2FF.
    static const std::vector<FixedBytes> ranges = {
        {0x000, Repeat(0xFF, 16)},
        {0x11B, {0xFF, 0xFF}},
        {0x11F, {0xFF}},
        {0x12A, {0xFF, 0xFF}},
        {0x12E, {0x01}},
        {0x133, {0x00}},
        {0x13E, {0x00, 0x00}},
        {0x160, {0x00, 0xFF, 0x1F, 0x33, 0x01, 0x03, 0x00, 0x03, 0x00}},
        {0x170,
         {0xFF, 0x00, 0x00, 0x90, 0x01, 0x00, 0x0A, 0x00, 0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
        // Identification block: "R5104", 01, F8, FF.
        {0x1B8, {0x52, 0x35, 0x31, 0x30, 0x34, 0x01, 0xF8, 0xFF}},
        {0x1C0, Repeat(0xFF, 48)},
        {kStunTypeWrite, Repeat(0xFF, 6)},  // stun type and 0x1FB-0x1FF
        {0x280, Repeat(0xFF, 128)},
    };
    return ranges;
}

}  // namespace fw::layout
