/*
 * Fills a ChannelPlan from the radio's memory image, in the texts of the given language. It reads
 * each channel record, then every table-driven setting, the ID code, the shared text fields, the
 * scan-add bits, the stun code and type, and the autodial memories, all through an ImageReader.
 * Several steps keep the plan's earlier value when a byte matches no known row or tone. The
 * scan-add step reads channel frequencies that the channel step has just decoded, so the channels
 * must come first.
 */
#include <string>

#include "image/codec.h"
#include "image/codec_texts.h"
#include "image/frequency_bcd.h"
#include "image/image_access.h"
#include "image/image_layout.h"
#include "model/tone_codes.h"

namespace fw {
namespace {

using namespace layout;

// First row carrying the value, or null.
const ChoiceRow* FindRow(const std::vector<ChoiceRow>& rows, uint8_t value) {
    for (const auto& row : rows) {
        if (row.value == value)
            return &row;
    }
    return nullptr;
}

void DecodeChannel(const ImageReader& image, size_t base, Language l, ChannelEntry& ch) {
    // An RX frequency of four 0xFF bytes marks an unused channel: every column from the RX
    // frequency on is cleared and nothing else is read.
    if (image.AllEqual(base + record::kRxFrequency, 4, 0xFF)) {
        for (int c = kColRxFrequency; c < kColumnCount; ++c)
            ch[c].clear();
        return;
    }
    ch.RxFrequency = BcdToFrequencyText(image.Dword(base + record::kRxFrequency));
    // An all-0xFF TX frequency leaves the field empty.
    ch.TxFrequency = image.AllEqual(base + record::kTxFrequency, 4, 0xFF)
                         ? std::string()
                         : BcdToFrequencyText(image.Dword(base + record::kTxFrequency));
    // A code that is no tone leaves the field as it was.
    if (auto t = ToneCodeToText(image.Word(base + record::kRxTone), l))
        ch.RxTone = *t;
    if (auto t = ToneCodeToText(image.Word(base + record::kTxTone), l))
        ch.TxTone = *t;
    for (const auto& bit : ChannelBits()) {
        ch[bit.column] = image.Bit(base + bit.offset, bit.mask)
                             ? LocalText(bit.setChinese, bit.setEnglish, l)
                             : LocalText(bit.clearChinese, bit.clearEnglish, l);
    }
    // Runs after the bits, so the no-TX flag empties the TX frequency even when one is stored.
    if (image.Bit(base + record::kFlags, record::kNoTxBit))
        ch.TxFrequency.clear();
}

void DecodeSetting(const Setting& s, uint8_t b, Language l, ChannelPlan& plan) {
    std::string* text = TextOf(plan, l, s.target);
    bool* flag = FlagOf(plan, l, s.target);
    switch (s.kind) {
        case SettingKind::Choice:
            // An unknown byte leaves the text as it was.
            if (const ChoiceRow* row = FindRow(s.rows, b))
                *text = RowText(*row, l);
            break;
        case SettingKind::KeyFunction: {
            const ChoiceRow* row = FindRow(s.rows, b);
            *text = RowText(row ? *row : *FindRow(s.rows, 0xFF), l);
            break;
        }
        case SettingKind::Scaled:
            *text = std::to_string(b * s.scale);
            break;
        case SettingKind::OffOrNumber:
            *text = b == 0 ? RowText(s.rows.front(), l) : std::to_string(b);
            break;
        case SettingKind::Flag:
            // Only 0 and 1 change the flag; any other byte leaves it.
            if (b <= 1)
                *flag = b == 1;
            break;
        case SettingKind::NonZeroFlag:
            *flag = b != 0;
            break;
    }
}

}  // namespace

void DecodeImage(const MemoryImage& memory, Language l, ChannelPlan& plan) {
    const ImageReader image(memory);
    for (int i = 0; i < kChannelCount; ++i) {
        DecodeChannel(image, ChannelAddress(i), l, plan.Channels[i]);
    }
    for (const auto& s : Settings())
        DecodeSetting(s, image.Byte(s.address), l, plan);

    // The first three bytes of the ID code are taken whatever they hold.
    std::string id;
    for (size_t i = 0; i < kIdCodeFixedPart; ++i)
        id += static_cast<char>(image.Byte(kIdCode + i));
    // The rest of the ID code is read as text ending at 0xFF.
    id += image.Text(kIdCode + kIdCodeFixedPart, kIdCodeWidth - kIdCodeFixedPart, 0xFF);
    plan.Dtmf.IdCode = id;

    for (const auto& f : SharedTextFields()) {
        *TextOf(plan, l, f.target) = image.Text(f.address, f.width, 0xFF);
    }

    for (int i = 0; i < kChannelCount; ++i) {
        ChannelEntry& ch = plan.Channels[i];
        // Channel i uses bit i % 8 of byte i / 8: channel index 10 is bit 0x04 of the second mask
        // byte.
        const uint8_t mask = static_cast<uint8_t>(1u << (i % 8));
        // An unused channel gets an empty scan-add text whatever its bit holds.
        ch.ScanAdd = IsEmptyText(ch.RxFrequency) ? std::string()
                     : image.Bit(kScanMask + i / 8, mask)
                         ? LocalText(kScanAddTexts.setChinese, kScanAddTexts.setEnglish, l)
                         : LocalText(kScanAddTexts.clearChinese, kScanAddTexts.clearEnglish, l);
    }

    plan.Dtmf.StunCode = image.Text(kStunCodeRead, kStunCodeReadWidth, 0xFF);
    // An unknown stun-type byte leaves the plan's stun type as it was.
    if (const ChoiceRow* row = FindRow(StunTypeRows(), image.Byte(kStunTypeRead))) {
        plan.Dtmf.StunType = RowText(*row, l);
    }

    for (int k = 0; k < kAutodialCount; ++k) {
        plan.Dtmf.AutodialMemory[k] =
            image.Text(kAutodialBase + kAutodialWidth * k, kAutodialWidth, 0xFF, 0x20);
    }
}

}  // namespace fw
