// A plan's channels in use as a channel list: one row per channel, Location its number.
#include <array>
#include <cstdlib>

#include "model/decimal_text.h"
#include "model/gbk.h"
#include "store/channel_csv.h"
#include "store/channel_csv_rows.h"
#include "store/csv_table.h"

namespace fw {
namespace {

using csv::RowReport;

// Cell positions in an export row, which must follow the order of ChannelCsvColumns. The tone
// columns fill kToneFirst up to kMode. kColumns counts Comment and the four columns after it,
// which stay empty.
enum ExportColumn {
    kLocation,
    kName,
    kFrequency,
    kDuplex,
    kOffset,
    kToneFirst,
    kMode = kToneFirst + csv::kToneColumnCount,
    kTStep,
    kSkip,
    kPower,
    kComment,
    kColumns = kComment + 5,
};

// Offsets up to this are written as + or -, larger ones (cross-band) as split.
constexpr int64_t kLargestOffset = 20 * csv::kUnitsPerMhz;
// Frequencies and offsets are written with six decimal places.
constexpr int kFileDecimals = 6;
// Tuning steps in kHz, the first that fits the channel's frequencies is written.
constexpr std::array<const char*, 5> kSteps = {"5.00", "6.25", "12.50", "2.50", "10.00"};

// Turns internal units into MHz text and formats it again to the file's six decimals.
std::string Mhz(int64_t units) {
    return FormatDecimal(*ParseDecimal(csv::UnitsText(units)), kFileDecimals);
}

// Steps are tried in the listed order, so 145.000 MHz gets 5.00 even though 2.50 also fits. For
// 145.00625 MHz, 5 kHz leaves a remainder but 6.25 kHz divides it, so "6.25" is written. When no
// step fits, 5.00 is written.
std::string StepFor(int64_t rx, std::optional<int64_t> tx) {
    for (const char* step : kSteps) {
        // The step text is read as MHz, so dividing by 1000 gives the kHz value in the same units.
        const int64_t units = *csv::FrequencyUnits(step) / 1000;  // kHz in MHz units
        if (rx % units == 0 && (!tx || *tx % units == 0))
            return step;
    }
    return kSteps[0];
}

// The list index of a choice text, or 0 with a report line when the text is none of the list.
int Choice(Field field, const std::string& text, const char* writtenAs, RowReport& report) {
    // When the text is not in the list, index 0 is used, and the note tells what was written
    // instead, e.g. "Mode FM".
    if (auto index = csv::ChoiceIndex(field, text))
        return *index;
    report.note(CsvText::ExportUnknownText, {GbkToUtf8Lossy(text), writtenAs});
    return 0;
}

// A tone the plan's text cannot express becomes an empty side, i.e. no tone, with a note.
csv::ToneSide Tone(const std::string& text, RowReport& report) {
    if (auto side = csv::PlanToneSide(text))
        return *side;
    report.note(CsvText::ExportBadTone, {GbkToUtf8Lossy(text)});
    return {};
}

// The row of channel `number`, or nullopt when it cannot be written.
std::optional<std::vector<std::string>> ChannelRow(const ChannelEntry& channel, int number,
                                                   RowReport& report) {
    // A receive frequency that does not parse refuses the whole row. An empty transmit frequency
    // means the channel does not transmit.
    const auto rx = csv::FrequencyUnits(csv::Trimmed(channel.RxFrequency));
    if (!rx)
        return report.refuse(CsvText::ExportBadFrequency, {GbkToUtf8Lossy(channel.RxFrequency)});
    std::optional<int64_t> tx;
    if (!IsEmptyText(channel.TxFrequency)) {
        tx = csv::FrequencyUnits(csv::Trimmed(channel.TxFrequency));
        if (!tx)
            return report.refuse(CsvText::ExportBadFrequency,
                                 {GbkToUtf8Lossy(channel.TxFrequency)});
    }

    // Unlike import, a frequency outside 100 to 600 MHz is only noted here and the row is still
    // written.
    static const int64_t kLowest = 100 * csv::kUnitsPerMhz;
    static const int64_t kHighest = 600 * csv::kUnitsPerMhz;
    for (const std::optional<int64_t>& units : {std::optional<int64_t>(rx), tx}) {
        if (units && (*units < kLowest || *units > kHighest))
            report.note(CsvText::ExportOutOfRange, {Mhz(*units)});
    }
    std::vector<std::string> row(kColumns);
    row[kLocation] = std::to_string(number);
    row[kName] = "CH" + std::to_string(number);
    row[kFrequency] = Mhz(*rx);
    row[kOffset] = Mhz(0);
    // For example, RX 145.600 with TX 145.000 gives "-" and offset 0.600. RX 145.000 with TX
    // 435.000 is more than 20 MHz apart, so it is written as "split" with 435.000 in Offset. Equal
    // frequencies leave Duplex empty and Offset 0.
    if (!tx) {
        row[kDuplex] = "off";
    } else if (*tx != *rx && std::llabs(*tx - *rx) <= kLargestOffset) {
        row[kDuplex] = *tx > *rx ? "+" : "-";
        row[kOffset] = Mhz(std::llabs(*tx - *rx));
    } else if (*tx != *rx) {
        row[kDuplex] = "split";
        row[kOffset] = Mhz(*tx);
    }

    const csv::ToneCells tones =
        csv::WriteToneCells(Tone(channel.TxTone, report), Tone(channel.RxTone, report));
    std::copy(tones.begin(), tones.end(), row.begin() + kToneFirst);
    // Only index 0 gives the first text; any other index gives the second, as with Skip and Power
    // below.
    row[kMode] = Choice(Field::Bandwidth, channel.Bandwidth, "Mode FM", report) == 0 ? "FM" : "NFM";
    row[kTStep] = StepFor(*rx, tx);
    row[kSkip] = Choice(Field::ScanAdd, channel.ScanAdd, "Skip empty", report) == 0 ? "" : "S";
    row[kPower] =
        Choice(Field::TxPower, channel.TxPower, "Power 5.0W", report) == 0 ? "5.0W" : "1.0W";
    // Signalling mode and PTT ID have no column of their own, so they travel in the Comment for
    // import to read back.
    row[kComment] = csv::ExtrasComment(
        Choice(Field::SignallingMode, channel.SignallingMode, "sig=none", report),
        Choice(Field::PttId, channel.PttId, "pttid=off", report));
    return row;
}

}  // namespace

const std::vector<std::string>& ChannelCsvColumns() {
    // Built once, on first use; later calls return the same list.
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> names = {"Location", "Name", "Frequency", "Duplex", "Offset"};
        for (const char* name : csv::ToneColumnNames())
            names.push_back(name);
        for (const char* name : {"Mode", "TStep", "Skip", "Power", "Comment", "URCALL", "RPT1CALL",
                                 "RPT2CALL", "DVCODE"})
            names.push_back(name);
        return names;
    }();
    return columns;
}

ChannelCsvExport ExportChannelCsv(const ChannelPlan& plan, Language language) {
    ChannelCsvExport out;
    out.text = CsvLine(ChannelCsvColumns());
    // Channels without an RX frequency are skipped but keep their numbers. For example, if only
    // channels 1 and 5 are filled, the rows carry Locations 1 and 5.
    for (int i = 0; i < kChannelCount; ++i) {
        const ChannelEntry& channel = plan.Channels[i];
        if (IsEmptyText(channel.RxFrequency))
            continue;
        // Each row gets its own report, whose lines get the channel prefix. A refused row still
        // shows its lines but adds no CSV line.
        RowReport report{language, {}, false};
        const auto row = ChannelRow(channel, i + 1, report);
        const std::string prefix =
            CsvMessage(CsvText::ChannelPrefix, language, {std::to_string(i + 1)});
        for (const std::string& line : report.lines)
            out.report.push_back(prefix + line);
        if (!row)
            continue;
        out.text += CsvLine(*row);
        ++out.channels;
    }
    // Without any written row the export still holds the header line, plus a line saying that
    // nothing was exported.
    if (out.channels == 0)
        out.report.push_back(CsvMessage(CsvText::ExportEmpty, language));
    return out;
}

}  // namespace fw
