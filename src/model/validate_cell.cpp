// What a committed grid cell does to its row. The steps run in a fixed order, each seeing what
// the earlier ones left, and stop at the first text that should be a number but is none.
#include <utility>

#include "model/entry_rules.h"
#include "model/vocabulary.h"

namespace fw {
namespace {

// The texts a row takes when it receives its first RX frequency.
constexpr std::pair<int, Field> kFirstEntryFields[] = {
    {kColRxTone, Field::RxTone},   {kColTxTone, Field::TxTone},
    {kColTxPower, Field::TxPower}, {kColBandwidth, Field::Bandwidth},
    {kColScanAdd, Field::ScanAdd}, {kColSignallingMode, Field::SignallingMode},
    {kColPttId, Field::PttId},
};

// Replaces `cell` by the normalised text, or leaves it as committed and yields the message.
template <typename Normalise>
std::optional<std::string> Apply(std::string& cell, Normalise normalise) {
    NormalisedText result = normalise(cell);
    if (!result.ok())
        return result.error;
    cell = std::move(result.text);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ValidateEditedCell(ChannelEntry& row, int column, Language language) {
    const auto frequency = [](const std::string& t) { return NormaliseFrequencyText(t); };
    const auto tone = [language](const std::string& t) { return NormaliseToneText(t, language); };

    if (column == kColTxFrequency && !IsEmptyText(row.RxFrequency) &&
        !IsEmptyText(row.TxFrequency)) {
        if (auto error = Apply(row.TxFrequency, frequency))
            return error;
    }
    if (column == kColRxFrequency && !IsEmptyText(row.RxFrequency)) {
        if (auto error = Apply(row.RxFrequency, frequency))
            return error;
        if (IsEmptyText(row.TxFrequency))
            row.TxFrequency = row.RxFrequency;
        // An empty PTT ID marks a row that was never filled.
        if (IsEmptyText(row.PttId)) {
            for (const auto& [col, field] : kFirstEntryFields) {
                row[col] = Vocabulary(field).defaults[LanguageIndex(language)];
            }
        }
    }
    if (column == kColRxTone && !IsEmptyText(row.RxFrequency)) {
        if (auto error = Apply(row.RxTone, tone))
            return error;
    }
    if (column == kColTxTone && !IsEmptyText(row.RxFrequency)) {
        if (auto error = Apply(row.TxTone, tone))
            return error;
    }
    // A channel without a transmit frequency never keeps an encode tone.
    if (IsEmptyText(row.TxFrequency) && row.TxTone != NoToneText(language)) {
        row.TxTone = NoToneText(language);
    }
    // A row is filled starting with its RX frequency; without one it stays empty.
    if (IsEmptyText(row.RxFrequency)) {
        for (int col = kColRxFrequency; col < kColumnCount; ++col)
            row[col].clear();
    }
    return std::nullopt;
}

}  // namespace fw
