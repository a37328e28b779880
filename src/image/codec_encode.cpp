/*
 * Builds the write image from a ChannelPlan in the decoder's layout. It writes the fixed byte
 * ranges first, then each channel record, the table-driven settings, the ID code and shared text
 * fields, the settings carried over from the last read, the scan mask, the stun code and the
 * autodial memories. EncodeAll stops at the first text that is no number and returns its message.
 * EncodeImage runs it on a copy of the write image and keeps the copy only on success, so any byte
 * a pass does not write keeps the previous encoding's value.
 */
#include <optional>
#include <string>

#include "image/codec.h"
#include "image/codec_texts.h"
#include "image/frequency_bcd.h"
#include "image/image_access.h"
#include "image/image_layout.h"
#include "model/gbk.h"
#include "model/message_text.h"
#include "model/number_text.h"
#include "model/tone_codes.h"

namespace fw {
namespace {

using namespace layout;

// Why a text cannot be encoded, for the user: the field and the text as typed.
std::string NotANumber(const std::string& field, const std::string& text) {
    // E.g. a field "Channel 3: RX frequency" followed by the quoted text and "is not a number".
    return field + " '" + QuotedText(text) + "' is not a number";
}

std::string ChannelField(int index, const char* field) {
    // The index counts from zero and is shown from one: index 2 gives "Channel 3".
    return "Channel " + std::to_string(index + 1) + ": " + field;
}

// Fills one channel record; returns a message when a text is no number.
std::optional<std::string> EncodeChannel(const ChannelEntry& ch, int index, Language l,
                                         const MemoryImage& lastRead, ImageWriter& out) {
    const size_t base = ChannelAddress(index);
    if (IsEmptyText(ch.RxFrequency)) {
        // A whole record of 0xFF is what the decoder reads as an unused channel.
        out.Fill(base, kChannelRecordSize, 0xFF);
        return std::nullopt;
    }
    // All four texts are parsed before anything is written, so a failure leaves this channel's
    // record untouched.
    auto rx = FrequencyTextToBcd(ch.RxFrequency);
    if (!rx)
        return NotANumber(ChannelField(index, "RX frequency"), ch.RxFrequency);
    const bool noTx = IsEmptyText(ch.TxFrequency);
    // No TX frequency is stored as 0xFFFFFFFF, which the decoder reads back as an empty field.
    std::optional<uint32_t> tx = noTx ? 0xFFFFFFFFu : FrequencyTextToBcd(ch.TxFrequency);
    if (!tx)
        return NotANumber(ChannelField(index, "TX frequency"), ch.TxFrequency);
    auto rxTone = ToneTextToCode(ch.RxTone);
    if (!rxTone)
        return NotANumber(ChannelField(index, "RX tone"), ch.RxTone);
    auto txTone = ToneTextToCode(ch.TxTone);
    if (!txTone)
        return NotANumber(ChannelField(index, "TX tone"), ch.TxTone);

    out.SetDword(base + record::kRxFrequency, *rx);
    out.SetDword(base + record::kTxFrequency, *tx);
    out.SetWord(base + record::kRxTone, *rxTone);
    out.SetWord(base + record::kTxTone, *txTone);
    // The flag bytes start from zero and base values, then the bits are ORed in; only the three
    // bytes listed below are written.
    uint8_t flagBytes[kChannelRecordSize] = {};
    flagBytes[record::kSignalling] = 0x00;
    flagBytes[record::kPowerBandwidth] = record::kLowPowerBase;
    flagBytes[record::kFlags] = noTx ? record::kFlagsNoTx : record::kFlagsWithTx;
    for (const auto& bit : ChannelBits()) {
        const std::string& text = ch[bit.column];
        // With setUnlessClearText, any text other than the "clear" text, an unknown one included,
        // sets the bit; otherwise only the exact "set" text does.
        const bool set = bit.setUnlessClearText
                             ? text != LocalText(bit.clearChinese, bit.clearEnglish, l)
                             : text == LocalText(bit.setChinese, bit.setEnglish, l);
        if (set)
            flagBytes[bit.offset] |= bit.mask;
    }
    for (size_t offset : {record::kSignalling, record::kPowerBandwidth, record::kFlags}) {
        out.SetByte(base + offset, flagBytes[offset]);
    }
    // The carried byte is copied from the last read, so what the plan does not model keeps the
    // radio's value.
    out.SetByte(base + record::kCarried, lastRead[base + record::kCarried]);
    return std::nullopt;
}

std::optional<std::string> EncodeSetting(const Setting& s, const ChannelPlan& plan, Language l,
                                         ImageWriter& out) {
    const std::string* text = TextOf(plan, l, s.target);
    const bool* flag = FlagOf(plan, l, s.target);
    switch (s.kind) {
        case SettingKind::Choice:
            // A text in no row leaves the byte as the previous encoding left it.
            for (const auto& row : s.rows) {
                if (*text == RowText(row, l))
                    out.SetByte(s.address, row.value);
            }
            break;
        case SettingKind::KeyFunction: {
            // An unmatched text writes 0xFF, which the decoder shows as the 0xFF row.
            uint8_t value = 0xFF;
            for (const auto& row : s.rows) {
                if (*text == RowText(row, l))
                    value = row.value;
            }
            out.SetByte(s.address, value);
            break;
        }
        case SettingKind::Scaled: {
            auto n = ParseInteger(*text);
            if (!n)
                return NotANumber(s.name, *text);
            if (s.exactMultiple && *n % s.scale != 0) {
                return std::string(s.name) + " '" + QuotedText(*text) +
                       "' is not a multiple of " + std::to_string(s.scale);
            }
            // E.g. "15" with scale 5 writes 3; "17" is refused when exactMultiple holds, and
            // otherwise gives 3 by integer division.
            out.SetByte(s.address, static_cast<uint8_t>(*n / s.scale));
            break;
        }
        case SettingKind::OffOrNumber: {
            // The first row's "off" text is stored as zero, mirroring the decoder.
            if (*text == RowText(s.rows.front(), l)) {
                out.SetByte(s.address, 0);
                break;
            }
            auto n = ParseInteger(*text);
            if (!n)
                return NotANumber(s.name, *text);
            out.SetByte(s.address, static_cast<uint8_t>(*n));
            break;
        }
        case SettingKind::Flag:
        case SettingKind::NonZeroFlag:
            // Both flag kinds are written as 1 or 0.
            out.SetByte(s.address, *flag ? 1 : 0);
            break;
    }
    return std::nullopt;
}

bool IsBlankFor(const TextField& f, const std::string& text, Language l) {
    switch (f.blank) {
        case BlankRule::None:
            return false;
        case BlankRule::BlankFills:
            return IsEmptyText(text);
        case BlankRule::BlankInChinese:
            // A single space counts as blank only in Chinese.
            return text.empty() || (l == Language::Chinese && text == " ");
    }
    return false;
}

std::optional<std::string> EncodeAll(const ChannelPlan& plan, Language l,
                                     const MemoryImage& lastRead, ImageWriter& out) {
    for (const auto& fixed : FixedRanges())
        out.CopyBytes(fixed.address, fixed.bytes);
    for (int i = 0; i < kChannelCount; ++i) {
        if (auto error = EncodeChannel(plan.Channels[i], i, l, lastRead, out))
            return error;
    }
    for (const auto& s : Settings()) {
        if (auto error = EncodeSetting(s, plan, l, out))
            return error;
    }
    // The whole ID code is written, its fixed part included.
    out.SetText(kIdCode, kIdCodeWidth, plan.Dtmf.IdCode, 0xFF);
    for (const auto& f : SharedTextFields()) {
        const std::string& text = *TextOf(plan, l, f.target);
        // A blank text is written as "", which fills the whole field with the field's pad byte.
        out.SetText(f.address, f.width, IsBlankFor(f, text, l) ? "" : text, f.pad);
    }
    // This range comes back from the last read unchanged.
    out.CopyBytes(kCarriedSettings.address,
                  std::span(lastRead).subspan(kCarriedSettings.address, kCarriedSettings.count));

    // Two mask bytes hold the bits of 16 channels; only the exact "yes" text sets a bit, so unused
    // channels, whose text is empty, stay clear.
    uint8_t scan[2] = {};
    const std::string& yes = LocalText(kScanAddTexts.setChinese, kScanAddTexts.setEnglish, l);
    for (int i = 0; i < kChannelCount; ++i) {
        if (plan.Channels[i].ScanAdd == yes)
            scan[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
    }
    out.SetByte(kScanMask, scan[0]);
    out.SetByte(kScanMask + 1, scan[1]);

    const std::string& stun = plan.Dtmf.StunCode;
    // A stun code that counts as empty is written as all 0xFF.
    out.SetText(kStunCodeWrite, kStunCodeWriteWidth, IsEmptyText(stun) ? "" : stun, 0xFF);

    for (int k = 0; k < kAutodialCount; ++k) {
        const std::string& memory = plan.Dtmf.AutodialMemory[k];
        const size_t address = kAutodialBase + kAutodialWidth * k;
        // An empty memory is filled with 0xFF; any other is padded with spaces (0x20).
        if (IsEmptyText(memory)) {
            out.Fill(address, kAutodialWidth, 0xFF);
        } else {
            out.SetText(address, kAutodialWidth, memory, 0x20);
        }
    }
    return std::nullopt;
}

}  // namespace

EncodeResult EncodeImage(const ChannelPlan& plan, Language language, const MemoryImage& lastRead,
                         WriteImage& out) {
    // Encode into a copy so that a failure leaves the previous encoding whole: nothing
    // half-encoded may reach the radio.
    WriteImage draft = out;
    ImageWriter writer(draft);
    if (auto error = EncodeAll(plan, language, lastRead, writer)) {
        return {false, *error};
    }
    // Reached only when every step succeeded; the default result has ok set and no message.
    out = draft;
    return {};
}

}  // namespace fw
