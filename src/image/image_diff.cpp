/*
 * Compares two memory images using one shared table of fields. Fields() builds that table once:
 * for every channel its frequencies, tones, bit columns and scan bit, then each setting, the ID
 * code, the shared DTMF texts, the stun code and the autodial memories. Each field carries the
 * (address, mask) pairs it owns and a function that shows its value in a language. CompareImages
 * marks every differing bit inside the compared addresses and lets each field, in table order,
 * claim its bits. Bits no field claims become runs of adjacent addresses, and DescribeDiff renders
 * both kinds as text lines.
 */
#include "image/image_diff.h"

#include <cstdio>
#include <functional>
#include <utility>

#include "image/codec_texts.h"
#include "image/frequency_bcd.h"
#include "image/image_access.h"
#include "image/image_layout.h"
#include "link/clone_protocol.h"
#include "model/gbk.h"
#include "model/tone_codes.h"

namespace fw {
namespace {

using namespace layout;

// A field of the layout: its names, the bits it occupies and how a value shows.
struct DiffField {
    std::string chinese;
    std::string english;
    // Each pair is an address and the bits of that byte the field owns. CompareImages tests and
    // clears only those bits, so two fields can share a byte through disjoint masks, as the TX
    // frequency and the PTT ID column do in the flags byte.
    std::vector<std::pair<std::size_t, std::uint8_t>> bits;  // address, mask
    std::function<std::string(const ImageReader&, Language)> show;
};

// Whole bytes: Bytes(0x140, 3) gives (0x140, FF), (0x141, FF) and (0x142, FF).
std::vector<std::pair<std::size_t, std::uint8_t>> Bytes(std::size_t address, std::size_t count) {
    std::vector<std::pair<std::size_t, std::uint8_t>> bits;
    for (std::size_t i = 0; i < count; ++i)
        bits.emplace_back(address + i, 0xFF);
    return bits;
}

// The digit count is a minimum after the 0x, zero-padded: Hex(5, 3) gives 0x005, while a wider
// value is not cut, so Hex(0x1234, 3) gives 0x1234.
std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string Blank(Language l) {
    return l == Language::Chinese ? "（空）" : "(blank)";
}

std::string Utf8(const std::string& gbk) {
    return GbkToUtf8Lossy(gbk);
}

// Four 0xFF bytes mean an empty slot. A top nibble of 10 or more makes BcdToFrequencyText return
// the empty text, and the raw word then shows as eight hex digits, 0xA0000000 for example.
std::string Frequency(const ImageReader& image, std::size_t address, Language l) {
    if (image.AllEqual(address, 4, 0xFF))
        return Blank(l);
    const std::string text = BcdToFrequencyText(image.Dword(address));
    return text.empty() ? Hex(image.Dword(address), 8) : text;
}

// A code ToneCodeToText cannot name shows as its 16-bit word in hex, so an unknown code still
// shows a visible difference.
std::string Tone(const ImageReader& image, std::size_t address, Language l) {
    const auto text = ToneCodeToText(image.Word(address), l);
    return text ? Utf8(*text) : Hex(image.Word(address), 4);
}

// Control bytes would break the line they are shown on: they show as \xNN.
std::string Quoted(const std::string& gbk) {
    std::string shown;
    // The GBK text becomes UTF-8 before escaping. Multibyte UTF-8 sequences use only bytes from
    // 0x80 up, so they pass through, and only ASCII control bytes and 0x7F are escaped; a 01 byte
    // shows as \x01.
    for (char c : Utf8(gbk)) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", b);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return "\"" + shown + "\"";
}

std::string OnOff(bool on, Language l) {
    if (l == Language::Chinese)
        return on ? "开" : "关";
    return on ? "on" : "off";
}

// Returns the first row whose value matches. A nullptr result makes SettingValue fall back to hex.
const ChoiceRow* FindRow(const std::vector<ChoiceRow>& rows, std::uint8_t value) {
    for (const auto& row : rows) {
        if (row.value == value)
            return &row;
    }
    return nullptr;
}

// A setting's byte as its field shows it; a byte the field cannot show, in hex.
std::string SettingValue(const Setting& s, std::uint8_t b, Language l) {
    const ChoiceRow* row = FindRow(s.rows, b);
    switch (s.kind) {
        case SettingKind::Choice:
        case SettingKind::KeyFunction:
            return row ? Utf8(RowText(*row, l)) : Hex(b, 2);
        // The byte times the setting's scale: the time-out timer's byte 4 at scale 15 shows 60.
        case SettingKind::Scaled:
            return std::to_string(b * s.scale);
        // Zero shows the first row's word, and every OffOrNumber setting in Settings() lists its
        // row for value 0 first. front() needs that row to exist.
        case SettingKind::OffOrNumber:
            return b == 0 ? Utf8(RowText(s.rows.front(), l)) : std::to_string(b);
        // Only 0 and 1 read as off and on here; any other byte shows in hex. NonZeroFlag, below,
        // instead reads every nonzero byte as on.
        case SettingKind::Flag:
            return b <= 1 ? OnOff(b == 1, l) : Hex(b, 2);
        case SettingKind::NonZeroFlag:
            return OnOff(b != 0, l);
    }
    return Hex(b, 2);
}

// Chinese names of the settings, by address; the English ones are the layout's own.
const char* ChineseSettingName(std::size_t address) {
    static const std::vector<std::pair<std::size_t, const char*>> names = {
        {0x110, "DTMF速率"},      {0x111, "首位数码时间"},   {0x112, "首位数码延迟"},
        {0x113, "*和#音时间"},    {0x114, "D键设定"},        {0x115, "DTMF侧音"},
        {0x116, "组呼码"},        {0x117, "自动复位定时器"}, {0x118, "呼叫告警"},
        {0x119, "自动应答"},      {0x11A, "清除自动应答"},   {0x11D, "PF1键"},
        {0x11E, "PF2键"},         {0x12C, "扰频器激活"},     {0x12D, "扰频器备份"},
        {0x12F, "语音通知"},      {0x130, "超时定时器"},     {0x131, "超时定时器预警"},
        {0x132, "PTT ID时机"},    {0x134, "静噪电平"},       {0x135, "省电"},
        {0x136, "哗音"},          {0x137, "VOX取消操作"},    {0x138, "接收时禁止VOX"},
        {0x139, "VOX功能"},       {0x13A, "VOX增益电平"},    {0x13B, "VOX延迟时间"},
        {0x13C, "VOX可进行调音"}, {0x13D, "麦克风灵敏度"},
    };
    // Linear search by the setting's address. An address with no entry gets the generic fallback
    // name.
    for (const auto& [a, name] : names) {
        if (a == address)
            return name;
    }
    return "设置";
}

// English names of the channel columns, as the comparison writes them.
struct ChannelColumnName {
    int column;
    const char* chinese;
    const char* english;
};
// AddChannel makes a field for a ChannelBits bit only when its column appears here, and one field
// per matching entry.
constexpr ChannelColumnName kChannelColumns[] = {
    {kColSignallingMode, "数字亚音模式", "signalling mode"},
    {kColTxPower, "发射功率", "TX power"},
    {kColBandwidth, "宽/窄", "bandwidth"},
    {kColPttId, "PTT ID", "PTT ID"},
};

// Appends the fields of channel `index`, which is zero-based while the names count from 1. The
// order is RX frequency, TX frequency, RX tone, TX tone, one field per named channel bit, then
// scan add.
void AddChannel(int index, std::vector<DiffField>& fields) {
    const std::size_t base = ChannelAddress(index);
    const std::string n = std::to_string(index + 1);
    auto add = [&](const char* zh, const char* en, auto bits, auto show) {
        fields.push_back({"信道 " + n + " " + zh, "channel " + n + " " + en, bits, show});
    };
    add("接收频率", "RX frequency", Bytes(base + record::kRxFrequency, 4),
        [base](const ImageReader& r, Language l) {
            return Frequency(r, base + record::kRxFrequency, l);
        });
    // The no-TX flag bit joins the TX frequency's four bytes. Flipping that bit alone therefore
    // reports a TX frequency change, shown blank on the side where the bit is set.
    auto tx = Bytes(base + record::kTxFrequency, 4);
    tx.emplace_back(base + record::kFlags, record::kNoTxBit);
    add("发射频率", "TX frequency", tx, [base](const ImageReader& r, Language l) {
        return r.Bit(base + record::kFlags, record::kNoTxBit)
                   ? Blank(l)
                   : Frequency(r, base + record::kTxFrequency, l);
    });
    add("QT/DQT解码", "RX tone", Bytes(base + record::kRxTone, 2),
        [base](const ImageReader& r, Language l) { return Tone(r, base + record::kRxTone, l); });
    add("QT/DQT编码", "TX tone", Bytes(base + record::kTxTone, 2),
        [base](const ImageReader& r, Language l) { return Tone(r, base + record::kTxTone, l); });
    for (const auto& bit : ChannelBits()) {
        for (const auto& name : kChannelColumns) {
            if (name.column != bit.column)
                continue;
            add(name.chinese, name.english,
                std::vector<std::pair<std::size_t, std::uint8_t>>{{base + bit.offset, bit.mask}},
                [base, bit](const ImageReader& r, Language l) {
                    return r.Bit(base + bit.offset, bit.mask)
                               ? Utf8(LocalText(bit.setChinese, bit.setEnglish, l))
                               : Utf8(LocalText(bit.clearChinese, bit.clearEnglish, l));
                });
        }
    }
    // Scan membership is one bit per channel, eight channels to a byte, starting at kScanMask.
    // Index 10, named channel 11, lands in byte kScanMask + 1 under mask 0x04.
    const std::size_t scan = kScanMask + static_cast<std::size_t>(index / 8);
    const auto mask = static_cast<std::uint8_t>(1u << (index % 8));
    add("扫描添加", "scan add", std::vector<std::pair<std::size_t, std::uint8_t>>{{scan, mask}},
        [scan, mask](const ImageReader& r, Language l) {
            return r.Bit(scan, mask)
                       ? Utf8(LocalText(kScanAddTexts.setChinese, kScanAddTexts.setEnglish, l))
                       : Utf8(LocalText(kScanAddTexts.clearChinese, kScanAddTexts.clearEnglish, l));
        });
}

// The field owns all `width` bytes, so bytes past the stop byte still count as a difference. The
// shown text ends at `stop` or `otherStop`.
void AddText(std::vector<DiffField>& fields, std::string zh, std::string en, std::size_t address,
             std::size_t width, std::uint8_t stop, int otherStop = -1) {
    fields.push_back(
        {std::move(zh), std::move(en), Bytes(address, width), [=](const ImageReader& r, Language) {
             return Quoted(r.Text(address, width, stop, otherStop));
         }});
}

std::vector<DiffField> BuildFields() {
    std::vector<DiffField> fields;
    for (int i = 0; i < kChannelCount; ++i)
        AddChannel(i, fields);
    for (const auto& s : Settings()) {
        fields.push_back({ChineseSettingName(s.address), s.name, Bytes(s.address, 1),
                          [&s](const ImageReader& r, Language l) {
                              return SettingValue(s, r.Byte(s.address), l);
                          }});
    }
    // The first three bytes of the ID code count whatever they hold.
    fields.push_back(
        {"ID码", "ID code", Bytes(kIdCode, kIdCodeWidth), [](const ImageReader& r, Language) {
             std::string id;
             for (std::size_t i = 0; i < kIdCodeFixedPart; ++i)
                 id += static_cast<char>(r.Byte(kIdCode + i));
             return Quoted(
                 id + r.Text(kIdCode + kIdCodeFixedPart, kIdCodeWidth - kIdCodeFixedPart, 0xFF));
         }});
    // textNames pairs with SharedTextFields by position: both hold four entries in the same order.
    const std::pair<const char*, const char*> textNames[] = {
        {"发射开始码", "begin of TX code"},
        {"发射结束码", "end of TX code"},
        {"嵌入信息 1", "embedded message 1"},
        {"嵌入信息 2", "embedded message 2"},
    };
    for (std::size_t i = 0; i < SharedTextFields().size(); ++i) {
        const TextField& f = SharedTextFields()[i];
        AddText(fields, textNames[i].first, textNames[i].second, f.address, f.width, 0xFF);
    }
    // The stun code as a write places it.
    AddText(fields, "遥毙码", "stun code", kStunCodeWrite, kStunCodeWriteWidth, 0xFF);
    for (int k = 0; k < kAutodialCount; ++k) {
        const std::string n = std::to_string(k + 1);
        // Memory k starts k widths past kAutodialBase, so k = 2 is named autodial memory 3. A
        // space (0x20) ends the shown text just as 0xFF does.
        AddText(fields, "自动拨号存储器 " + n, "autodial memory " + n,
                kAutodialBase + kAutodialWidth * static_cast<std::size_t>(k), kAutodialWidth, 0xFF,
                0x20);
    }
    return fields;
}

const std::vector<DiffField>& Fields() {
    // Built on first use and kept for the program. C++ runs this initialisation once, even when
    // several threads call at the same time.
    static const std::vector<DiffField> fields = BuildFields();
    return fields;
}

// Writes two-digit hex bytes separated by single spaces, so {0xFF, 0x01} gives FF 01. Empty input
// gives the empty text.
std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char two[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(two, sizeof two, "%s%02X", text.empty() ? "" : " ", b);
        text += two;
    }
    return text;
}

// Ranges longer than this are counted, not listed byte by byte.
constexpr std::size_t kListedBytes = 8;

// A run of up to kListedBytes bytes lists both sides, for example address 0x1F0-0x1F2: FF FF FF →
// 00 00 00. A single byte names one address, and nine or more bytes give only a count.
std::string DescribeBytes(const ByteDifference& d, Language l) {
    const std::size_t count = d.last - d.first + 1;
    std::string where = Hex(static_cast<std::uint32_t>(d.first), 3);
    if (count > 1)
        where += "-" + Hex(static_cast<std::uint32_t>(d.last), 3);
    std::string what;
    if (count <= kListedBytes) {
        what = HexBytes(d.before) + " → " + HexBytes(d.after);
    } else if (l == Language::Chinese) {
        what = std::to_string(count) + " 个字节不同";
    } else {
        what = std::to_string(count) + " bytes differ";
    }
    return (l == Language::Chinese ? "地址 " : "address ") + where + ": " + what;
}

}  // namespace

AddressMask AllAddresses() {
    AddressMask mask;
    mask.set();
    return mask;
}

AddressMask WrittenAddresses() {
    using namespace clone;
    AddressMask mask;
    // The written addresses are everything below `end` except the half-open gap [skipFrom,
    // skipTo). Both ends of that gap share one high byte.
    const std::size_t skipFrom = (kSkipFromHigh << 8) | kSkipFromLow;
    const std::size_t skipTo = (kSkipFromHigh << 8) | kSkipToLow;
    const std::size_t end = (kWriteEndHigh << 8) | kWriteEndLow;
    for (std::size_t a = 0; a < end; ++a) {
        if (a < skipFrom || a >= skipTo)
            mask.set(a);
    }
    return mask;
}

MemoryImage ImageAfterWrite(const MemoryImage& base, const WriteImage& sent) {
    MemoryImage after = base;
    const AddressMask written = WrittenAddresses();
    // Only addresses a write sends come from `sent`; every other address keeps its byte from
    // `base`.
    for (std::size_t a = 0; a < sent.size(); ++a) {
        if (written.test(a))
            after[a] = sent[a];
    }
    return after;
}

ImageDiff CompareImages(const MemoryImage& before, const MemoryImage& after, Language language,
                        const AddressMask& compared) {
    // Each entry is before XOR after, so its set bits mark the changed bits. Addresses outside
    // `compared` stay zero and are never reported, either as a field or as a range.
    std::array<std::uint8_t, kMemorySize> differing{};
    for (std::size_t a = 0; a < kMemorySize; ++a) {
        if (compared.test(a))
            differing[a] = before[a] ^ after[a];
    }
    ImageDiff diff;
    const ImageReader a(before), b(after);
    // Fields are visited in table order, so a bit that two fields share is reported by the first
    // one only.
    for (const DiffField& field : Fields()) {
        bool differs = false;
        for (const auto& [address, mask] : field.bits)
            differs = differs || (differing[address] & mask) != 0;
        if (!differs)
            continue;
        // Clearing the claimed bits keeps them out of later fields and out of the byte runs below.
        // Bits of the same byte that this field does not own remain and can still appear in a run.
        for (const auto& [address, mask] : field.bits)
            differing[address] &= static_cast<std::uint8_t>(~mask);
        std::string shownBefore = field.show(a, language);
        std::string shownAfter = field.show(b, language);
        if (shownBefore == shownAfter) {
            // Bytes a field shows alike (a text past its end): show the bytes themselves.
            std::vector<std::uint8_t> x, y;
            // Each listed byte is shown whole, even where the field owns only some of its bits;
            // two NonZeroFlag bytes 1 and 2 both show on, and so fall back to this.
            for (const auto& bit : field.bits) {
                x.push_back(before[bit.first]);
                y.push_back(after[bit.first]);
            }
            shownBefore = HexBytes(x);
            shownAfter = HexBytes(y);
        }
        diff.fields.push_back({language == Language::Chinese ? field.chinese : field.english,
                               std::move(shownBefore), std::move(shownAfter)});
    }
    // Leftover bits are grouped in ascending address order into runs of adjacent addresses.
    // Differences at 0x1F0, 0x1F1 and 0x1F4 give the runs 0x1F0-0x1F1 and 0x1F4.
    for (std::size_t address = 0; address < kMemorySize; ++address) {
        if (differing[address] == 0)
            continue;
        if (diff.bytes.empty() || diff.bytes.back().last + 1 != address)
            diff.bytes.push_back({address, address, {}, {}});
        ByteDifference& range = diff.bytes.back();
        range.last = address;
        range.before.push_back(before[address]);
        range.after.push_back(after[address]);
    }
    return diff;
}

std::vector<std::string> DescribeDiff(const ImageDiff& diff, Language language,
                                      const DiffSides& sides) {
    const bool zh = language == Language::Chinese;
    std::vector<std::string> lines;
    for (const auto& f : diff.fields) {
        // Only sides.before picks the form: when it is empty the arrow form is used, otherwise
        // both side names are written in. Byte runs always use DescribeBytes' arrow form.
        if (sides.before.empty()) {
            lines.push_back(f.field + (zh ? "：" : ": ") + f.before + " → " + f.after);
        } else if (zh) {
            lines.push_back(f.field + "：" + sides.before + "为 " + f.before + "，" + sides.after +
                            "为 " + f.after);
        } else {
            lines.push_back(f.field + ": " + f.before + " in " + sides.before + ", " + f.after +
                            " in " + sides.after);
        }
    }
    for (const auto& range : diff.bytes)
        lines.push_back(DescribeBytes(range, language));
    return lines;
}

std::string ImageSummary(const MemoryImage& memory, Language language) {
    const ImageReader image(memory);
    int used = 0;
    std::string first;
    // A channel counts as used unless its four RX frequency bytes are all 0xFF. `first` is the RX
    // frequency of the lowest-numbered used channel, in hex when it is not valid BCD.
    for (int i = 0; i < kChannelCount; ++i) {
        const std::size_t base = ChannelAddress(i);
        if (image.AllEqual(base + record::kRxFrequency, 4, 0xFF))
            continue;
        ++used;
        if (first.empty())
            first = Frequency(image, base + record::kRxFrequency, language);
    }
    if (language == Language::Chinese) {
        return used == 0 ? "无信道" : std::to_string(used) + " 个信道，首个 " + first;
    }
    if (used == 0)
        return "no channels";
    return std::to_string(used) + (used == 1 ? " channel, first " : " channels, first ") + first;
}

}  // namespace fw
