/*
 * Holds the report texts of the channel list import and export in Chinese and English, and fills
 * their %-placeholders with values. Texts() builds one map from each CsvText to its two patterns
 * on first use and then hands out that same map. CsvMessage picks a pattern by language and copies
 * it byte by byte, putting a value in place of each %n it can match. The map is only read after it
 * is built, so callers need no setup before asking for a message.
 */
#include "store/channel_csv_texts.h"

#include <array>
#include <map>

namespace fw {
namespace {

using T = CsvText;

// Chinese, English.
const std::map<CsvText, std::array<const char*, 2>>& Texts() {
    // Each entry keeps the Chinese pattern first and the English second, the order CsvMessage
    // indexes through LanguageIndex. Each %n is looked up on its own, so the two languages may
    // place their values in different orders.
    static const std::map<CsvText, std::array<const char*, 2>> texts = {
        {T::RowPrefix, {"第%1行：", "row %1: "}},
        {T::RowNamedPrefix, {"第%1行（%2）：", "row %1 (%2): "}},
        {T::ChannelPrefix, {"信道%1：", "channel %1: "}},
        {T::NoHeader,
         {"文件中没有标题行，不是信道列表", "the file has no header line; it is no channel list"}},
        {T::NoFrequencyColumn,
         {"标题行没有 Frequency 列，不是信道列表",
          "the header has no Frequency column; it is no channel list"}},
        {T::NoLocationColumn,
         {"标题行没有 Location 列：各行按文件顺序放入信道1至16",
          "the header has no Location column: rows go into channels 1 to 16 in file order"}},
        {T::UnclosedQuote,
         {"第%1行的引号没有结束，其后的内容读作一个单元格",
          "the quote on line %1 is never closed; the rest of the file is read as one cell"}},
        {T::NothingUsable,
         {"没有可用的行，未导入任何信道", "no usable row: no channel was imported"}},
        {T::ImportSummary, {"导入%1行，未导入%2行", "%1 rows imported, %2 left out"}},
        {T::NamesLost,
         {"%1行带有名称：本机不保存信道名称",
          "%1 rows had a name: this radio stores no channel names"}},
        {T::CommentsLost,
         {"%1行带有备注：备注不保存", "%1 rows had a comment: comments are not kept"}},
        {T::CellCount,
         {"有%1个单元格，标题行有%2个，未导入", "%1 cells where the header has %2, left out"}},
        {T::NoLocation, {"没有 Location，未导入", "no Location, left out"}},
        {T::BadLocation,
         {"Location %1 不是本机的信道（1–16），未导入",
          "Location %1 is no channel of this radio (1–16), left out"}},
        {T::LocationAgain,
         {"Location %1 再次出现：取代第%2行", "Location %1 again: replaces row %2"}},
        {T::NoChannelLeft, {"16个信道已满，未导入", "all 16 channels are taken, left out"}},
        {T::NoFrequency, {"没有频率，未导入", "no frequency, left out"}},
        {T::BadFrequency, {"“%1”不是频率，未导入", "'%1' is no frequency, left out"}},
        {T::FrequencyOutOfRange,
         {"%1 MHz 超出 100–600 MHz，未导入", "%1 MHz is outside 100–600 MHz, left out"}},
        {T::TxOutOfRange,
         {"发射频率 %1 MHz 超出 100–600 MHz，未导入",
          "transmit frequency %1 MHz is outside 100–600 MHz, left out"}},
        {T::FrequencyRounded, {"%1 MHz 取整为 %2 MHz", "%1 MHz rounded to %2 MHz"}},
        {T::BadDuplex, {"Duplex“%1”无法识别，未导入", "Duplex '%1' is not understood, left out"}},
        {T::BadOffset, {"Offset“%1”不是频率，未导入", "Offset '%1' is no frequency, left out"}},
        {T::ReverseSquelch,
         {"本机没有反向静噪（%1），未导入",
          "reverse squelch (%1) is not available on this radio, left out"}},
        {T::BadToneMode, {"Tone“%1”无法识别，未导入", "Tone '%1' is not understood, left out"}},
        {T::BadCrossMode,
         {"CrossMode“%1”无法识别，未导入", "CrossMode '%1' is not understood, left out"}},
        {T::BadCtcss, {"%1“%2”不是 CTCSS 亚音，未导入", "%1 '%2' is no CTCSS tone, left out"}},
        {T::CtcssOutOfRange,
         {"%1 %2 Hz 超出 50.0–254.1 Hz，未导入", "%1 %2 Hz is outside 50.0–254.1 Hz, left out"}},
        {T::CtcssRounded, {"%1 %2 Hz 取整为 %3 Hz", "%1 %2 Hz rounded to %3 Hz"}},
        {T::CtcssUnlisted,
         {"%1 Hz 不是标准 CTCSS 亚音，照原样保留",
          "%1 Hz is not a standard CTCSS tone; kept as it is"}},
        {T::BadDcs, {"%1“%2”不是 DCS 数码，未导入", "%1 '%2' is no DCS code, left out"}},
        {T::DcsUnlisted,
         {"DCS %1 不是标准数码，照原样保留", "DCS %1 is not a standard code; kept as it is"}},
        {T::BadPolarity,
         {"DtcsPolarity“%1”无法识别，未导入", "DtcsPolarity '%1' is not understood, left out"}},
        {T::TsqlFromRTone,
         {"TSQL 亚音取自 rToneFreq（%1 Hz），cToneFreq 只是占位值",
          "TSQL tone taken from rToneFreq (%1 Hz); cToneFreq holds only a placeholder"}},
        {T::TxToneDropped,
         {"信道不发射（Duplex off），发射亚音 %1 去掉",
          "the channel does not transmit (Duplex off): transmit tone %1 dropped"}},
        {T::BadMode,
         {"本机不能使用 %1 模式，未导入", "mode %1 cannot be used on this radio, left out"}},
        {T::SkipPriority,
         {"Skip P（优先）按不扫描处理", "Skip P (priority) taken as not in the scan list"}},
        {T::BadSkip, {"Skip“%1”无法识别，未导入", "Skip '%1' is not understood, left out"}},
        {T::BadPower, {"Power“%1”无法识别，未导入", "Power '%1' is not understood, left out"}},
        {T::PowerHigh, {"功率 %1 按高功率处理", "power %1 taken as high"}},
        {T::PowerLow, {"功率 %1 按低功率处理", "power %1 taken as low"}},
        {T::BadMarker,
         {"备注 [fw …] 中的“%1”无法识别，已忽略",
          "'%1' in the comment [fw …] is not understood, ignored"}},
        {T::ExportBadFrequency,
         {"频率“%1”不是数字，信道未导出", "frequency '%1' is no number, channel left out"}},
        {T::ExportBadTone,
         {"亚音“%1”无法写入，按无亚音写出", "tone '%1' cannot be written; written as no tone"}},
        {T::ExportOutOfRange,
         {"%1 MHz 超出 100–600 MHz：照写，但导入时这一行不会导入",
          "%1 MHz is outside 100–600 MHz: written, but an import leaves the row out"}},
        {T::ExportUnknownText,
         {"“%1”无法识别，按 %2 写出", "'%1' is not understood; written as %2"}},
        {T::ExportEmpty,
         {"没有使用中的信道，列表只有标题行",
          "no channel is in use; the list holds only the header"}},
        {T::ExportSummary, {"导出%1个信道", "%1 channels exported"}},
    };
    return texts;
}

}  // namespace

std::string CsvMessage(CsvText text, Language language, const std::vector<std::string>& values) {
    // at() throws std::out_of_range for a CsvText with no entry in the map, so each text the
    // reports use needs a row here.
    const std::string pattern = Texts().at(text)[LanguageIndex(language)];
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // The digit after a % becomes a zero-based index: '1' gives 0 and '2' gives 1. A character
        // below '1' wraps round in the size_t cast to a huge index, which fails the check below,
        // so only %1 to %9 can be filled. The index is worked out at every position but is used
        // only at a %.
        const size_t index = i + 1 < pattern.size() ? static_cast<size_t>(pattern[i + 1] - '1') : 0;
        // A % whose index has no value, such as %3 with two values, is copied as it stands, and
        // its digit is copied on the next step. Example: "row %1 (%2): " with {"4", "Home"} gives
        // "row 4 (Home): ". Multibyte UTF-8 characters pass through unchanged, since none of their
        // bytes is '%'.
        if (pattern[i] == '%' && i + 1 < pattern.size() && index < values.size()) {
            out += values[index];
            // Skips the digit so it is not copied after the value.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace fw
