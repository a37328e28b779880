#pragma once
// The lines of a channel list import or export report, in both interface languages. Each text
// has %1, %2, %3 where its values go.

#include <string>
#include <vector>

#include "model/language.h"

namespace fw {

enum class CsvText {
    // prefixes
    RowPrefix,       // "row %1: "
    RowNamedPrefix,  // "row %1 (%2): "
    ChannelPrefix,   // "channel %1: "
    // the file as a whole
    NoHeader,
    NoFrequencyColumn,
    NoLocationColumn,
    UnclosedQuote,
    NothingUsable,
    ImportSummary,
    NamesLost,
    CommentsLost,
    // one row
    CellCount,
    NoLocation,
    BadLocation,
    LocationAgain,
    NoChannelLeft,
    NoFrequency,
    BadFrequency,
    FrequencyOutOfRange,
    TxOutOfRange,
    FrequencyRounded,
    BadDuplex,
    BadOffset,
    ReverseSquelch,
    BadToneMode,
    BadCrossMode,
    BadCtcss,
    CtcssOutOfRange,
    CtcssRounded,
    CtcssUnlisted,
    BadDcs,
    DcsUnlisted,
    BadPolarity,
    TsqlFromRTone,
    TxToneDropped,
    BadMode,
    SkipPriority,
    BadSkip,
    BadPower,
    PowerHigh,
    PowerLow,
    BadMarker,
    // export
    ExportBadFrequency,
    ExportBadTone,
    ExportOutOfRange,
    ExportUnknownText,
    ExportEmpty,
    ExportSummary,
};

// The text in `language` with %1, %2, ... replaced by `values` (UTF-8).
std::string CsvMessage(CsvText text, Language language,
                       const std::vector<std::string>& values = {});

}  // namespace fw
