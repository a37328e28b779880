// The tone columns of a channel list. The Tone column names the mode; each mode reads its tones
// from fixed columns, and every other tone column is a placeholder that reading ignores.
#include <algorithm>

#include "model/decimal_text.h"
#include "model/entry_rules.h"
#include "model/vocabulary.h"
#include "store/channel_csv_rows.h"

namespace fw::csv {
namespace {

// The column a side's tone is read from and written to.
enum class Source { None, RTone, CTone, Dtcs, RxDtcs };

// One row of the mode table: the Tone text and, for Cross, the CrossMode text, then for each side
// the kind of tone and the column it lives in.
struct ToneMode {
    const char* tone;
    const char* cross;  // nullptr for the modes other than Cross
    ToneKind txKind;
    Source tx;
    ToneKind rxKind;
    Source rx;
};

// TX -> RX. TSQL and DTCS read both sides from one column, so both sides hold the same tone.
constexpr ToneKind N = ToneKind::None, C = ToneKind::Ctcss, D = ToneKind::Dcs;
// Both lookups take the first row that fits, so the order matters. ModeFor reaches TSQL and DTCS
// before the Cross rows of the same kinds. The empty Tone text of the first row stands for no tone
// on either side.
constexpr std::array<ToneMode, 11> kModes = {{
    {"", nullptr, N, Source::None, N, Source::None},
    {"Tone", nullptr, C, Source::RTone, N, Source::None},
    {"TSQL", nullptr, C, Source::CTone, C, Source::CTone},
    {"DTCS", nullptr, D, Source::Dtcs, D, Source::Dtcs},
    {"Cross", "Tone->Tone", C, Source::RTone, C, Source::CTone},
    {"Cross", "->Tone", N, Source::None, C, Source::CTone},
    {"Cross", "->DTCS", N, Source::None, D, Source::RxDtcs},
    {"Cross", "DTCS->", D, Source::Dtcs, N, Source::None},
    {"Cross", "Tone->DTCS", C, Source::RTone, D, Source::RxDtcs},
    {"Cross", "DTCS->Tone", D, Source::Dtcs, C, Source::CTone},
    {"Cross", "DTCS->DTCS", D, Source::Dtcs, D, Source::RxDtcs},
}};

// Reverse squelch modes; ReadToneCells refuses them before any lookup.
constexpr std::array<const char*, 2> kReverseModes = {"TSQL-R", "DTCS-R"};
// Fills each tone column the mode leaves unused; on reading, 88.5 in cToneFreq also counts as
// unset for the TSQL fallback.
constexpr char kPlaceholderTone[] = "88.5";
constexpr char kPlaceholderCode[] = "023";
constexpr char kPlaceholderCross[] = "Tone->Tone";

int ColumnOf(Source source) {
    switch (source) {
        case Source::RTone:
            return kRToneFreq;
        case Source::CTone:
            return kCToneFreq;
        case Source::Dtcs:
            return kDtcsCode;
        case Source::RxDtcs:
            return kRxDtcsCode;
        case Source::None:
            break;
    }
    return -1;
}

// Compares by value, so "88.50" matches "88.5"; a text that fails to parse matches nothing.
bool SameDecimal(std::string_view a, std::string_view b) {
    const auto x = ParseDecimal(a);
    const auto y = ParseDecimal(b);
    return x && y && CompareDecimal(*x, *y) == 0;
}

// Polarity is not compared, so DCS 023 sent normal and heard inverted still share DTCS; the
// polarity column keeps the two apart.
bool SameTone(const ToneSide& a, const ToneSide& b) {
    return a.kind == b.kind && a.value == b.value;
}

const ToneMode& ModeFor(const ToneSide& tx, const ToneSide& rx) {
    for (const ToneMode& mode : kModes) {
        if (mode.txKind != tx.kind || mode.rxKind != rx.kind)
            continue;
        // A row reading both sides from one column holds one tone: send and listen for 100.0 gives
        // TSQL, but listening for 123.0 lands on Cross Tone->Tone.
        if (mode.tx == mode.rx && mode.tx != Source::None && !SameTone(tx, rx))
            continue;
        return mode;
    }
    return kModes[0];  // every pair of kinds has a Cross mode; not reached
}

const ToneMode* ModeNamed(std::string_view tone, std::string_view cross) {
    for (const ToneMode& mode : kModes) {
        if (tone == mode.tone && (mode.cross == nullptr || cross == mode.cross))
            return &mode;
    }
    return nullptr;
}

bool IsDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

std::optional<std::string> CtcssText(const std::string& value, const char* column,
                                     RowReport& report) {
    // The range is checked before the entry rule runs, so a value the rule would pull into range
    // leaves the row out instead.
    static const DecimalText kLowest{"50", ""};
    static const DecimalText kHighest{"254", "1"};
    const auto tone = ParseDecimal(value);
    if (!tone)
        return report.refuse(CsvText::BadCtcss, {column, value});
    if (CompareDecimal(*tone, kLowest) < 0 || CompareDecimal(*tone, kHighest) > 0)
        return report.refuse(CsvText::CtcssOutOfRange, {column, value});
    const NormalisedText entered = NormaliseToneText(value, report.language);
    if (!entered.ok())
        return report.refuse(CsvText::BadCtcss, {column, value});
    // The rule's text may differ in value from the cell; that is only noted, and the row stays
    // usable.
    if (!SameDecimal(value, entered.text))
        report.note(CsvText::CtcssRounded, {column, value, entered.text});
    if (!Contains(ToneList(report.language), entered.text))
        report.note(CsvText::CtcssUnlisted, {entered.text});
    return entered.text;
}

std::optional<std::string> DcsText(const ToneSide& side, const char* column, RowReport& report) {
    std::string digits = side.value;
    // Zeros beyond three digits are dropped, so "0023" becomes "023", while "23" is padded below
    // to "023".
    while (digits.size() > 3 && digits.front() == '0')
        digits.erase(digits.begin());
    // Non-digits such as '-' pass the octal test but fail IsDigits; "089" is refused for its 8.
    const bool octal = std::none_of(digits.begin(), digits.end(), [](char c) { return c > '7'; });
    if (!IsDigits(digits) || digits.size() > 3 || !octal)
        return report.refuse(CsvText::BadDcs, {column, side.value});
    digits.insert(0, 3 - digits.size(), '0');
    const char polarity = side.polarity == 'R' ? 'I' : 'N';
    const NormalisedText entered = NormaliseToneText("D" + digits + polarity, report.language);
    if (!entered.ok())
        return report.refuse(CsvText::BadDcs, {column, side.value});
    if (!Contains(DcsCodes(), digits))
        report.note(CsvText::DcsUnlisted, {digits});
    return entered.text;
}

}  // namespace

std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

const std::array<const char*, kToneColumnCount>& ToneColumnNames() {
    static const std::array<const char*, kToneColumnCount> names = {
        "Tone", "rToneFreq", "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode"};
    return names;
}

ToneCells WriteToneCells(const ToneSide& tx, const ToneSide& rx) {
    const ToneMode& mode = ModeFor(tx, rx);
    // Every column starts as its placeholder, then the mode's columns get the side values
    // unchecked.
    ToneCells cells = {mode.tone,
                       kPlaceholderTone,
                       kPlaceholderTone,
                       kPlaceholderCode,
                       "",
                       kPlaceholderCode,
                       mode.cross ? mode.cross : kPlaceholderCross};
    const auto put = [&cells](Source source, const ToneSide& side) {
        if (source != Source::None)
            cells[ColumnOf(source)] = side.value;
    };
    put(mode.tx, tx);
    put(mode.rx, rx);
    // The pairs the format wants written twice.
    if (mode.tx == Source::CTone)
        cells[kRToneFreq] = tx.value;
    // DTCS reads both sides from DtcsCode, so its code is repeated in RxDtcsCode, as the TSQL tone
    // is repeated in rToneFreq above.
    if (mode.tx == Source::Dtcs && mode.rx == Source::Dtcs)
        cells[kRxDtcsCode] = rx.value;
    // Two letters, sending side first, N for a side that is not DCS: sending DCS 023 inverted with
    // no receive tone gives "RN".
    cells[kDtcsPolarity] = {tx.kind == ToneKind::Dcs ? tx.polarity : 'N',
                            rx.kind == ToneKind::Dcs ? rx.polarity : 'N'};
    return cells;
}

std::optional<ToneSides> ReadToneCells(const ToneCells& cells, RowReport& report) {
    const std::string tone(Trimmed(cells[kTone]));
    const std::string cross(Trimmed(cells[kCrossMode]));
    if (std::find(kReverseModes.begin(), kReverseModes.end(), tone) != kReverseModes.end())
        return report.refuse(CsvText::ReverseSquelch, {tone});
    const ToneMode* mode = ModeNamed(tone, cross);
    // Separating the two failures names the cell at fault: an unknown CrossMode under Cross,
    // otherwise the Tone text.
    if (!mode && tone == "Cross")
        return report.refuse(CsvText::BadCrossMode, {cross});
    if (!mode)
        return report.refuse(CsvText::BadToneMode, {tone});

    ToneSides sides;
    // Only the column the mode names is read; the side keeps that column's name so notes and
    // refusals can cite it.
    const auto read = [&cells](ToneKind kind, Source source) {
        ToneSide side;
        side.kind = kind;
        if (source != Source::None) {
            side.value = std::string(Trimmed(cells[ColumnOf(source)]));
            side.column = ToneColumnNames()[ColumnOf(source)];
        }
        return side;
    };
    sides.tx = read(mode->txKind, mode->tx);
    sides.rx = read(mode->rxKind, mode->rx);

    // Files written by tools that keep a TSQL tone in rToneFreq alone.
    const std::string rTone(Trimmed(cells[kRToneFreq]));
    const bool placeholderOnly =
        sides.rx.value.empty() || SameDecimal(sides.rx.value, kPlaceholderTone);
    // Only TSQL reads the sending side from cToneFreq. Example: rToneFreq 100.0 with cToneFreq
    // 88.5 or empty gives both sides 100.0 and a note; rToneFreq of 88.5 changes nothing.
    if (mode->tx == Source::CTone && placeholderOnly && !rTone.empty() &&
        !SameDecimal(rTone, kPlaceholderTone)) {
        sides.tx.value = sides.rx.value = rTone;
        sides.tx.column = sides.rx.column = ToneColumnNames()[kRToneFreq];
        report.note(CsvText::TsqlFromRTone, {rTone});
    }

    if (sides.tx.kind == ToneKind::Dcs || sides.rx.kind == ToneKind::Dcs) {
        std::string polarity(Trimmed(cells[kDtcsPolarity]));
        if (polarity.empty())
            polarity = "NN";
        const bool letters =
            polarity.size() == 2 && std::all_of(polarity.begin(), polarity.end(),
                                                [](char c) { return c == 'N' || c == 'R'; });
        // Anything but exactly two letters, each N or R, refuses the row; lower case is refused
        // too.
        if (!letters)
            return report.refuse(CsvText::BadPolarity, {polarity});
        sides.tx.polarity = polarity[0];
        sides.rx.polarity = polarity[1];
    }
    return sides;
}

std::optional<ToneSide> PlanToneSide(const std::string& text) {
    // Empty text and the no-tone text of either language both give a side with no tone.
    if (IsEmptyText(text) || text == NoToneText(Language::Chinese) ||
        text == NoToneText(Language::English))
        return ToneSide{};
    const bool dcs = text.size() == 5 && text[0] == 'D' && IsDigits(text.substr(1, 3)) &&
                     (text[4] == 'N' || text[4] == 'I');
    if (dcs)
        return ToneSide{ToneKind::Dcs, text.substr(1, 3), text[4] == 'I' ? 'R' : 'N', ""};
    const auto value = ParseDecimal(text);
    if (!value)
        return std::nullopt;
    // Accepted only when writing it with one decimal keeps its value: "100" gives "100.0", while
    // "100.05" is no tone.
    const std::string written = FormatDecimal(*value, 1);
    if (!SameDecimal(written, text))
        return std::nullopt;
    return ToneSide{ToneKind::Ctcss, written, 'N', ""};
}

std::optional<std::string> PlanToneText(const ToneSide& side, RowReport& report) {
    switch (side.kind) {
        case ToneKind::None:
            return NoToneText(report.language);
        case ToneKind::Ctcss:
            return CtcssText(side.value, side.column, report);
        case ToneKind::Dcs:
            return DcsText(side, side.column, report);
    }
    return std::nullopt;
}

}  // namespace fw::csv
