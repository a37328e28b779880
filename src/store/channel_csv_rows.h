#pragma once
// Pieces the channel list import and export share: the report of one row, trimming, and the
// tone columns of the format in both directions.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/language.h"
#include "model/vocabulary.h"
#include "store/channel_csv_texts.h"

namespace fw::csv {

// What happened to one row (or one exported channel): notes, and whether it was left out.
struct RowReport {
    Language language = Language::Chinese;
    std::vector<std::string> lines;  // without the row prefix
    bool refused = false;

    void note(CsvText text, const std::vector<std::string>& values = {}) {
        lines.push_back(CsvMessage(text, language, values));
    }
    // Leaves the row out; returns nullopt so a reader can `return report.refuse(...)`.
    // Only the reason is kept: notes on values of a row that is left out would mislead.
    std::nullopt_t refuse(CsvText text, const std::vector<std::string>& values = {}) {
        lines.clear();
        note(text, values);
        refused = true;
        return std::nullopt;
    }
};

std::string_view Trimmed(std::string_view text);

// Frequencies in whole units of 10^-9 MHz, so that offsets add exactly; nullopt for a text that
// is no decimal number or too large to be a frequency.
std::optional<int64_t> FrequencyUnits(std::string_view text);
constexpr int64_t kUnitsPerMhz = 1'000'000'000;
// Units as a decimal text with nine decimals ("-" in front when negative).
std::string UnitsText(int64_t units);

// The position of `text` in the list of a two-item choice field (either language).
std::optional<int> ChoiceIndex(Field field, const std::string& text);

// The fields the format has no column for, in the Comment as "[fw sig=... pttid=...]".
struct ChannelExtras {
    std::optional<int> signalling;  // index in the SignallingMode list
    std::optional<int> pttId;       // index in the PttId list
};
std::string ExtrasComment(int signalling, int pttId);
// The extras a comment carries; `rest` gets the comment without them.
ChannelExtras ReadExtras(std::string_view comment, std::string& rest, RowReport& report);

// One side of a channel's squelch: no tone, a CTCSS tone (the value as a decimal text) or a DCS
// code (the code's digits, polarity 'N' normal or 'R' inverted).
enum class ToneKind { None, Ctcss, Dcs };
struct ToneSide {
    ToneKind kind = ToneKind::None;
    std::string value;
    char polarity = 'N';
    const char* column = "";  // the column it was read from, for the report
};

// The columns that carry tones, in the format's order.
enum ToneColumn {
    kTone,
    kRToneFreq,
    kCToneFreq,
    kDtcsCode,
    kDtcsPolarity,
    kRxDtcsCode,
    kCrossMode
};
constexpr int kToneColumnCount = 7;
using ToneCells = std::array<std::string, kToneColumnCount>;
const std::array<const char*, kToneColumnCount>& ToneColumnNames();

// The cells of a channel that sends `tx` and listens for `rx`; columns that do not count hold
// the format's placeholders.
ToneCells WriteToneCells(const ToneSide& tx, const ToneSide& rx);

// The two sides the cells describe; nullopt (with the reason in `report`) when the row cannot be
// used. Only the columns that count for the tone mode are looked at.
struct ToneSides {
    ToneSide tx;
    ToneSide rx;
};
std::optional<ToneSides> ReadToneCells(const ToneCells& cells, RowReport& report);

// A plan's tone text as a side; nullopt for a text that is no tone.
std::optional<ToneSide> PlanToneSide(const std::string& text);
// A side as the plan's tone text of `report.language`, through the grid's entry rule. Values the
// rule would clamp leave the row out; rounding and unlisted values are noted.
std::optional<std::string> PlanToneText(const ToneSide& side, RowReport& report);

}  // namespace fw::csv
