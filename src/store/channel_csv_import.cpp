// A channel list into a plan. Each row passes the grid's entry rules; where a rule would clamp a
// value (a frequency outside the radio's range, a tone outside the tone range) the row is left
// out instead, since a clamped frequency is a different channel.
#include <algorithm>
#include <map>

#include "model/decimal_text.h"
#include "model/entry_rules.h"
#include "store/channel_csv.h"
#include "store/channel_csv_rows.h"
#include "store/csv_table.h"

namespace fw {
namespace {

using csv::RowReport;
using csv::Trimmed;

// Where the named columns sit in this file's rows.
class Columns {
  public:
    // Header names are matched without case and surrounding spaces. With a duplicated name,
    // emplace keeps the first column.
    explicit Columns(const std::vector<std::string>& header) {
        for (size_t i = 0; i < header.size(); ++i)
            index_.emplace(Lower(Trimmed(header[i])), i);
    }
    bool has(std::string_view name) const { return index_.count(Lower(name)) != 0; }
    // The trimmed cell, or "" when the file has no such column.
    std::string cell(const std::vector<std::string>& cells, std::string_view name) const {
        const auto it = index_.find(Lower(name));
        // A short row gives "" for a column past its end, the same as a missing column.
        if (it == index_.end() || it->second >= cells.size())
            return {};
        return std::string(Trimmed(cells[it->second]));
    }

  private:
    static std::string Lower(std::string_view text) {
        std::string lower(text);
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lower;
    }
    std::map<std::string, size_t> index_;
};

// A row's values as the plan's texts (language-neutral list positions for the choices).
struct ImportedChannel {
    // The frequencies and tones hold the plan's texts; power, bandwidth and scan hold list indexes
    // that PlaceChannel turns into texts of the chosen language.
    std::string rx;
    std::string tx;  // empty: the channel does not transmit
    std::string rxTone;
    std::string txTone;
    int power = 0;
    int bandwidth = 0;
    int scan = 0;
    csv::ChannelExtras extras;
    std::string otherComment;
};

// A frequency through the grid's rule; outside 100 to 600 MHz it is refused, not clamped.
std::optional<std::string> EnterFrequency(const std::string& text, CsvText outside,
                                          RowReport& report) {
    // The bounds are checked on the parsed value before normalising, so a value out of range is
    // refused rather than moved to the edge. The `outside` text tells whether it was the RX or the
    // TX frequency.
    static const DecimalText kLowest{"100", ""};
    static const DecimalText kHighest{"600", ""};
    const auto value = ParseDecimal(text);
    if (!value)
        return report.refuse(CsvText::BadFrequency, {text});
    if (CompareDecimal(*value, kLowest) < 0 || CompareDecimal(*value, kHighest) > 0)
        return report.refuse(outside, {text});
    const NormalisedText entered = NormaliseFrequencyText(text);
    if (!entered.ok())
        return report.refuse(CsvText::BadFrequency, {text});
    // Normalising may round the text; the row is still taken, with a note showing both values.
    if (CompareDecimal(*value, *ParseDecimal(entered.text)) != 0)
        report.note(CsvText::FrequencyRounded, {text, entered.text});
    return entered.text;
}

// The transmit frequency the Duplex and Offset cells give; "" when the channel does not
// transmit.
std::optional<std::string> TransmitFrequency(const std::string& rxText, const std::string& rx,
                                             const Columns& columns,
                                             const std::vector<std::string>& cells,
                                             RowReport& report) {
    // Duplex decides the TX frequency. Empty means simplex (TX equals RX), "off" means no
    // transmit, and "split" means Offset holds the TX frequency itself. "+" or "-" shifts RX by
    // Offset, e.g. Frequency 145.600, Duplex "-", Offset 0.600 gives 145.000000.
    std::string duplex = columns.cell(cells, "Duplex");
    std::transform(duplex.begin(), duplex.end(), duplex.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string offset = columns.cell(cells, "Offset");
    if (duplex.empty())
        return rx;
    if (duplex == "off")
        return std::string();
    if (duplex == "split")
        return EnterFrequency(offset, CsvText::TxOutOfRange, report);
    if (duplex != "+" && duplex != "-")
        return report.refuse(CsvText::BadDuplex, {duplex});
    const auto shift = csv::FrequencyUnits(offset);
    if (!shift)
        return report.refuse(CsvText::BadOffset, {offset});
    // The shift is applied to the frequency as the file gave it, not to its normalised text.
    const int64_t base = *csv::FrequencyUnits(rxText);
    std::string tx = csv::UnitsText(duplex == "+" ? base + *shift : base - *shift);
    // The sum carries nine decimals; shown as the file would write it.
    if (tx[0] != '-')
        tx = FormatDecimal(*ParseDecimal(tx), 6);
    // A negative difference is left as it is; if EnterFrequency refuses it, the row is also
    // refused as a TX frequency out of range.
    const auto entered = EnterFrequency(tx, CsvText::TxOutOfRange, report);
    if (!entered && tx[0] == '-')
        return report.refuse(CsvText::TxOutOfRange, {tx});
    return entered;
}

// An empty cell means high power (index 0). A trailing W is dropped. Anything from 4 W up becomes
// high (5 W), anything lower becomes 1 W. A value that is neither exactly 5 nor 1 is noted, e.g.
// "4.5W" becomes high with a note.
std::optional<int> ReadPower(const std::string& text, RowReport& report) {
    static const DecimalText kHighFrom{"4", ""};
    if (text.empty())
        return 0;
    std::string_view watts = text;
    if (watts.back() == 'W' || watts.back() == 'w')
        watts = Trimmed(watts.substr(0, watts.size() - 1));
    const auto value = ParseDecimal(watts);
    if (!value)
        return report.refuse(CsvText::BadPower, {text});
    const bool high = CompareDecimal(*value, kHighFrom) >= 0;
    const DecimalText exported = high ? DecimalText{"5", ""} : DecimalText{"1", ""};
    if (CompareDecimal(*value, exported) != 0)
        report.note(high ? CsvText::PowerHigh : CsvText::PowerLow, {text});
    return high ? 0 : 1;
}

// "S" and "P" both give index 1, the choice export writes as "S"; "P" (priority) has no equivalent
// and gets a note. Any other text refuses the row.
std::optional<int> ReadSkip(const std::string& text, RowReport& report) {
    if (text.empty())
        return 0;
    if (text == "S")
        return 1;
    if (text == "P") {
        report.note(CsvText::SkipPriority);
        return 1;
    }
    return report.refuse(CsvText::BadSkip, {text});
}

// An empty Mode is taken as FM.
std::optional<int> ReadMode(const std::string& text, RowReport& report) {
    if (text.empty() || text == "FM")
        return 0;
    if (text == "NFM")
        return 1;
    return report.refuse(CsvText::BadMode, {text});
}

// Cells are read in a fixed order: frequency, transmit frequency, mode, tones, skip, then power.
// The first refusal ends the row, so a left-out row names only its first problem, after any notes
// made before it.
std::optional<ImportedChannel> ReadChannel(const Columns& columns,
                                           const std::vector<std::string>& cells,
                                           RowReport& report) {
    ImportedChannel channel;
    const std::string frequency = columns.cell(cells, "Frequency");
    if (frequency.empty())
        return report.refuse(CsvText::NoFrequency);
    const auto rx = EnterFrequency(frequency, CsvText::FrequencyOutOfRange, report);
    if (!rx)
        return std::nullopt;
    const auto tx = TransmitFrequency(frequency, *rx, columns, cells, report);
    if (!tx)
        return std::nullopt;
    const auto bandwidth = ReadMode(columns.cell(cells, "Mode"), report);
    if (!bandwidth)
        return std::nullopt;

    csv::ToneCells toneCells;
    for (int i = 0; i < csv::kToneColumnCount; ++i)
        toneCells[i] = columns.cell(cells, csv::ToneColumnNames()[i]);
    auto sides = csv::ReadToneCells(toneCells, report);
    if (!sides)
        return std::nullopt;
    // A channel that does not transmit cannot keep a TX tone, so it is dropped with a note and the
    // row is still taken.
    if (tx->empty() && sides->tx.kind != csv::ToneKind::None) {
        report.note(CsvText::TxToneDropped, {sides->tx.value});
        sides->tx = {};
    }
    const auto rxTone = csv::PlanToneText(sides->rx, report);
    // Each later step runs only when the one before succeeded, so no second refusal is reported
    // for the row.
    const auto txTone = rxTone ? csv::PlanToneText(sides->tx, report) : std::nullopt;
    if (!txTone)
        return std::nullopt;

    const auto scan = ReadSkip(columns.cell(cells, "Skip"), report);
    const auto power = scan ? ReadPower(columns.cell(cells, "Power"), report) : std::nullopt;
    if (!power)
        return std::nullopt;
    channel = {*rx, *tx, *rxTone, *txTone, *power, *bandwidth, *scan, {}, {}};
    // Comment is read last. It yields the signalling mode and PTT ID that export put there, and
    // any other comment text goes into otherComment, which is only counted.
    channel.extras = csv::ReadExtras(columns.cell(cells, "Comment"), channel.otherComment, report);
    return channel;
}

// Indexes come from the readers above, which give only 0 or 1. at() throws for an index the list
// does not have.
const std::string& ChoiceText(Field field, int index, Language language) {
    return Vocabulary(field).items[LanguageIndex(language)].at(index);
}

// As typing the RX frequency into the grid does: a row never filled before takes the new-channel
// texts for what the list does not say, a filled row keeps its own.
void PlaceChannel(const ImportedChannel& in, Language language, ChannelEntry& row) {
    // A row counts as filled before when its PTT ID text is not empty.
    const bool filledBefore = !IsEmptyText(row.PttId);
    // When the Comment gave no value, a filled row keeps its own text and a row never filled
    // before takes the field's default for the language.
    const auto extra = [&](Field field, const std::optional<int>& value, std::string& text) {
        if (value)
            text = ChoiceText(field, *value, language);
        else if (!filledBefore)
            text = Vocabulary(field).defaults[LanguageIndex(language)];
    };
    row.RxFrequency = in.rx;
    row.TxFrequency = in.tx;
    row.RxTone = in.rxTone;
    row.TxTone = in.txTone;
    row.TxPower = ChoiceText(Field::TxPower, in.power, language);
    row.Bandwidth = ChoiceText(Field::Bandwidth, in.bandwidth, language);
    row.ScanAdd = ChoiceText(Field::ScanAdd, in.scan, language);
    extra(Field::SignallingMode, in.extras.signalling, row.SignallingMode);
    extra(Field::PttId, in.extras.pttId, row.PttId);
}

// Where a row goes: its Location, or the next free channel when renumbering.
struct Placement {
    // next is the 0-based channel for the next renumbered row. filledByLine holds, per channel,
    // the file line of the row that last filled it; 0 means none has yet.
    bool renumber = false;
    int next = 0;
    std::array<int, kChannelCount> filledByLine{};
};

// Returns a 0-based channel. When renumbering, the Location is ignored and rows take channels in
// turn until all are used. Otherwise Location must be a whole number from 1 to kChannelCount, e.g.
// "12" gives channel index 11.
std::optional<int> ChannelOf(const std::string& location, Placement& placement, RowReport& report) {
    if (placement.renumber) {
        if (placement.next == kChannelCount)
            return report.refuse(CsvText::NoChannelLeft);
        return placement.next++;
    }
    if (location.empty())
        return report.refuse(CsvText::NoLocation);
    const auto number = ParseDigits(location);
    if (!number || *number < 1 || *number > kChannelCount)
        return report.refuse(CsvText::BadLocation, {location});
    return *number - 1;
}

std::string RowPrefix(const CsvRecord& record, const std::string& name, Language language) {
    const std::string line = std::to_string(record.line);
    return name.empty() ? CsvMessage(CsvText::RowPrefix, language, {line})
                        : CsvMessage(CsvText::RowNamedPrefix, language, {line, name});
}

}  // namespace

ChannelCsvImport ImportChannelCsv(std::string_view text, Language language,
                                  const ChannelCsvOptions& options, ChannelPlan& plan) {
    ChannelCsvImport result;
    const CsvTable table = ParseCsv(text);
    // The summary is always the last line, after any fatal line; clean() relies on it standing
    // alone.
    const auto finish = [&](std::optional<CsvText> fatal) {
        if (fatal)
            result.report.push_back(CsvMessage(*fatal, language));
        result.report.push_back(
            CsvMessage(CsvText::ImportSummary, language,
                       {std::to_string(result.imported), std::to_string(result.leftOut)}));
        return result;
    };
    // An unclosed quote is reported, but the records read up to it are still used.
    if (table.unclosedQuoteLine != 0)
        result.report.push_back(CsvMessage(CsvText::UnclosedQuote, language,
                                           {std::to_string(table.unclosedQuoteLine)}));
    if (table.records.empty())
        return finish(CsvText::NoHeader);
    const std::vector<std::string>& header = table.records[0].cells;
    const Columns columns(header);
    if (!columns.has("Frequency"))
        return finish(CsvText::NoFrequencyColumn);
    Placement placement;
    // A file without a Location column is renumbered. The note explains this only when renumbering
    // was not asked for.
    placement.renumber = options.renumber || !columns.has("Location");
    result.placedByLocation = !placement.renumber;
    if (!options.renumber && !columns.has("Location"))
        result.report.push_back(CsvMessage(CsvText::NoLocationColumn, language));

    // Changes go into a copy, so the plan stays exactly as it was when no row is usable.
    ChannelPlan work = plan;
    int names = 0;
    int comments = 0;
    for (size_t r = 1; r < table.records.size(); ++r) {
        const CsvRecord& record = table.records[r];
        const std::string name = columns.cell(record.cells, "Name");
        RowReport report{language, {}, false};
        std::optional<int> channel;
        // A row whose cell count differs from the header's is refused before any cell is read,
        // since its columns could be shifted.
        if (record.cells.size() != header.size()) {
            report.refuse(CsvText::CellCount,
                          {std::to_string(record.cells.size()), std::to_string(header.size())});
        } else {
            const std::string location = columns.cell(record.cells, "Location");
            // A wrong Location is the first thing to tell; the next free channel is taken only
            // by a usable row.
            if (!placement.renumber)
                channel = ChannelOf(location, placement, report);
            // With Locations, a bad one refuses the row before its cells are read. When
            // renumbering, a channel is taken only after the row was read, so refused rows use up
            // no channel numbers.
            const auto imported = placement.renumber || channel
                                      ? ReadChannel(columns, record.cells, report)
                                      : std::nullopt;
            if (imported && placement.renumber)
                channel = ChannelOf(location, placement, report);
            if (imported && channel) {
                // A second row for the same channel replaces the first one; the note names the
                // earlier row's line.
                if (const int earlier = placement.filledByLine[*channel]; earlier != 0)
                    report.note(CsvText::LocationAgain, {location, std::to_string(earlier)});
                placement.filledByLine[*channel] = record.line;
                PlaceChannel(*imported, language, work.Channels[*channel]);
                ++result.imported;
                // Names are not kept. A name is counted as lost unless it is empty or the "CH<n>"
                // that export writes for that channel.
                names += !name.empty() && name != "CH" + std::to_string(*channel + 1);
                comments += !imported->otherComment.empty();
            }
        }
        // Only refused rows are left out; a row with notes alone counts as imported.
        if (report.refused)
            ++result.leftOut;
        const std::string prefix = RowPrefix(record, name, language);
        for (const std::string& line : report.lines)
            result.report.push_back(prefix + line);
    }
    // The lost names and comments are reported once, as totals, after all row lines.
    if (names > 0)
        result.report.push_back(CsvMessage(CsvText::NamesLost, language, {std::to_string(names)}));
    if (comments > 0)
        result.report.push_back(
            CsvMessage(CsvText::CommentsLost, language, {std::to_string(comments)}));
    // With no row imported the copy is discarded, and the plan keeps its channels and settings.
    if (result.imported == 0)
        return finish(CsvText::NothingUsable);
    plan = std::move(work);
    return finish(std::nullopt);
}

}  // namespace fw
