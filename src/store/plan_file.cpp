/*
 * Turns a ChannelPlan into the 64-line plan file and back. Each line is fixed by position: the
 * magic at 0, the language at 1, then grid rows, feature lines, DTMF lines and autodial memories,
 * and static_asserts keep the tables in step with those positions. Saving builds every line with
 * PlanFileText and writes them atomically. Loading splits the bytes into lines and reads them
 * through Lines into a copy of the plan with ParseInto. The copy replaces the plan only when no
 * line was missing, and is converted first when the file's language differs.
 */
#include "store/plan_file.h"

#include <optional>
#include <variant>
#include <vector>

#include "model/language_conversion.h"
#include "store/atomic_file.h"
#include "store/comma_text.h"

namespace fw {
namespace {

constexpr size_t kLineCount = 64;
constexpr size_t kLanguageLine = 1;  // zero-based line numbers from here on
constexpr size_t kGridFirstLine = 2;
constexpr size_t kFeaturesFirstLine = 19;
constexpr size_t kDtmfFirstLine = 42;

// A line's field is either text, copied as it stands, or a switch, written as "1" or "0"; the
// variant lets one table hold both kinds.
template <typename Record>
using LineField = std::variant<std::string Record::*, bool Record::*>;

const LineField<OptionalFeatures> kFeatureLines[] = {
    &OptionalFeatures::TimeOutTimer,
    &OptionalFeatures::TotPreAlert,
    &OptionalFeatures::SquelchLevel,
    &OptionalFeatures::MicSensitivity,
    &OptionalFeatures::VoiceAnnunciation,
    &OptionalFeatures::VoxGainLevel,
    &OptionalFeatures::VoxDelayTime,
    &OptionalFeatures::PttIdType,
    &OptionalFeatures::PttIdTiming,
    &OptionalFeatures::Pf1Key,
    &OptionalFeatures::Pf2Key,
    &OptionalFeatures::ScramblerActivation,
    &OptionalFeatures::ScramblerBackup,
    &OptionalFeatures::Beep,
    &OptionalFeatures::BatterySave,
    &OptionalFeatures::VoxFunction,
    &OptionalFeatures::VoxCancelOperation,
    &OptionalFeatures::VoxProceedTone,
    &OptionalFeatures::VoxInhibitOnReceive,
    &OptionalFeatures::BeginOfTxCode,
    &OptionalFeatures::EndOfTxCode,
    &OptionalFeatures::EmbeddedMessage1,
    &OptionalFeatures::EmbeddedMessage2,
};

// The eight autodial memories follow these lines.
const LineField<DtmfSettings> kDtmfLines[] = {
    &DtmfSettings::DtmfSpeed,       &DtmfSettings::FirstDigitTime,
    &DtmfSettings::FirstDigitDelay, &DtmfSettings::StarHashToneTime,
    &DtmfSettings::DCodeAssignment, &DtmfSettings::GroupCode,
    &DtmfSettings::AutoResetTimer,  &DtmfSettings::CallAlert,
    &DtmfSettings::Transpond,       &DtmfSettings::StunType,
    &DtmfSettings::IdCode,          &DtmfSettings::StunCode,
    &DtmfSettings::DtmfSideTone,    &DtmfSettings::ClearToTranspond,
};

static_assert(std::size(kFeatureLines) == kDtmfFirstLine - kFeaturesFirstLine);
static_assert(kDtmfFirstLine + std::size(kDtmfLines) + kAutodialCount == kLineCount);

// A NUL would end the file's text and CR or LF would split its line; each becomes a blank.
std::string FileSafe(std::string text) {
    for (char& c : text) {
        if (c == '\0' || c == '\r' || c == '\n')
            c = ' ';
    }
    return text;
}

std::string GridLine(const std::array<std::string, kColumnCount>& cells) {
    std::vector<std::string> fields;
    for (const auto& cell : cells)
        fields.push_back(FileSafe(cell));
    return JoinCommaText(fields);
}

template <typename Record>
void AppendLines(const Record& record, const LineField<Record>* first, size_t count,
                 std::vector<std::string>& lines) {
    for (size_t i = 0; i < count; ++i) {
        if (auto text = std::get_if<std::string Record::*>(&first[i])) {
            lines.push_back(FileSafe(record.**text));
        } else {
            lines.push_back(record.*std::get<bool Record::*>(first[i]) ? "1" : "0");
        }
    }
}

template <typename Record>
void ApplyLine(Record& record, const LineField<Record>& field, const std::string& line) {
    if (auto text = std::get_if<std::string Record::*>(&field)) {
        record.** text = line;
    } else {
        // Only the exact text 1 turns a switch on; 0, a blank or any other text turns it off.
        record.*std::get<bool Record::*>(field) = line == "1";
    }
}

// Lines as the file holds them; a missing line stops the load with its zero-based number.
class Lines {
  public:
    explicit Lines(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    const std::string* At(size_t index) {
        if (index < lines_.size())
            return &lines_[index];
        // Only the first missing index is kept, and it is the one shown to the user.
        if (!missing_)
            missing_ = index;
        return nullptr;
    }
    std::optional<size_t> missing() const { return missing_; }

  private:
    std::vector<std::string> lines_;
    std::optional<size_t> missing_;
};

void ApplyGridLine(const std::string& line, std::array<std::string, kColumnCount>& cells) {
    for (auto& cell : cells)
        cell.clear();
    const auto fields = SplitCommaText(line);
    for (size_t c = 0; c < fields.size() && c < cells.size(); ++c) {
        // An empty field becomes a single blank, fields past the last column are ignored, and
        // columns the line does not reach stay empty. So an empty cell saved by JoinCommaText
        // reloads as a blank.
        cells[c] = fields[c].empty() ? " " : fields[c];
    }
}

std::array<std::string, kColumnCount> RowCells(const ChannelEntry& ch) {
    std::array<std::string, kColumnCount> cells;
    for (int c = 0; c < kColumnCount; ++c)
        cells[c] = ch[c];
    return cells;
}

// Reads every line into `plan` in the order the Open command always used; stops at the first
// missing line (which `lines` then names).
void ParseInto(Lines& lines, Language& fileLanguage, bool& languageKnown, ChannelPlan& plan) {
    for (int r = 0; r <= kChannelCount; ++r) {
        const std::string* line = lines.At(kGridFirstLine + r);
        if (!line)
            return;
        if (r == 0) {
            ApplyGridLine(*line, plan.Titles);
        } else {
            // ApplyGridLine clears every cell first, so the row keeps nothing of the old channel.
            auto cells = RowCells(plan.Channels[r - 1]);
            ApplyGridLine(*line, cells);
            for (int c = 0; c < kColumnCount; ++c)
                plan.Channels[r - 1][c] = cells[c];
        }
    }
    const std::string* language = lines.At(kLanguageLine);
    if (!language)
        return;
    // Any text other than 0 or 1 leaves the language unknown; the feature lines are then skipped,
    // and both feature sets stay as they were.
    languageKnown = *language == "0" || *language == "1";
    fileLanguage = *language == "1" ? Language::English : Language::Chinese;
    if (languageKnown) {
        // Features go into the set of the file's language, not the current one; LoadPlanText
        // converts them afterwards when the two differ.
        OptionalFeatures& features = plan.Features(fileLanguage);
        for (size_t i = 0; i < std::size(kFeatureLines); ++i) {
            const std::string* line = lines.At(kFeaturesFirstLine + i);
            if (!line)
                return;
            ApplyLine(features, kFeatureLines[i], *line);
        }
    }
    for (size_t i = 0; i < std::size(kDtmfLines); ++i) {
        const std::string* line = lines.At(kDtmfFirstLine + i);
        if (!line)
            return;
        ApplyLine(plan.Dtmf, kDtmfLines[i], *line);
    }
    // The autodial memories take the lines after the fourteen DTMF settings, 56 to 63.
    const size_t autodialFirst = kDtmfFirstLine + std::size(kDtmfLines);
    for (int k = 0; k < kAutodialCount; ++k) {
        const std::string* line = lines.At(autodialFirst + k);
        if (!line)
            return;
        plan.Dtmf.AutodialMemory[k] = *line;
    }
}

PlanFileResult Failure(PlanFileResult::Status status, std::string message,
                       std::string caption = {}) {
    PlanFileResult r;
    r.status = status;
    r.message = std::move(message);
    r.caption = std::move(caption);
    return r;
}

}  // namespace

std::string PlanFileText(const ChannelPlan& plan, Language current) {
    std::vector<std::string> lines;
    lines.push_back(kPlanFileMagic);
    // English is written as 1 and any other language as 0, the only two values ParseInto accepts.
    lines.push_back(current == Language::English ? "1" : "0");
    lines.push_back(GridLine(plan.Titles));
    for (const auto& ch : plan.Channels)
        lines.push_back(GridLine(RowCells(ch)));
    // Only the current language's feature set is saved; the other set is not in the file.
    AppendLines(plan.Features(current), kFeatureLines, std::size(kFeatureLines), lines);
    AppendLines(plan.Dtmf, kDtmfLines, std::size(kDtmfLines), lines);
    for (const auto& memory : plan.Dtmf.AutodialMemory)
        lines.push_back(FileSafe(memory));

    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

PlanFileResult SavePlanFile(const ChannelPlan& plan, Language current, const std::string& path) {
    if (auto reason = WriteFileAtomically(path, PlanFileText(plan, current))) {
        return Failure(PlanFileResult::Status::CannotCreate,
                       "Cannot create file \"" + path + "\". " + *reason);
    }
    return {};
}

PlanFileResult LoadPlanFile(const std::string& path, Language current, ChannelPlan& plan) {
    FileContents file = ReadWholeFile(path);
    if (!file.ok) {
        return Failure(PlanFileResult::Status::CannotOpen,
                       "Cannot open file \"" + path + "\". " + file.reason);
    }
    return LoadPlanText(file.bytes, current, plan);
}

PlanFileResult LoadPlanText(std::string_view bytes, Language current, ChannelPlan& plan) {
    // SplitLines cuts at the first NUL, which is why FileSafe keeps NUL out of saved text.
    Lines lines(SplitLines(bytes));
    auto truncated = [&lines] {
        return Failure(PlanFileResult::Status::Truncated,
                       "List index out of bounds (" + std::to_string(*lines.missing()) + ")");
    };
    const std::string* magic = lines.At(0);
    if (!magic)
        return truncated();
    if (*magic != kPlanFileMagic) {
        // The wrong-type message follows the current language, because the file's language is not
        // known yet.
        return current == Language::Chinese
                   ? Failure(PlanFileResult::Status::WrongType, "类 型 错 误！", "错误")
                   : Failure(PlanFileResult::Status::WrongType, "Error Type ！", "Error");
    }

    // Parse into a copy: a file that ends early changes nothing at all.
    PlanFileResult result;
    ChannelPlan draft = plan;
    ParseInto(lines, result.fileLanguage, result.fileLanguageKnown, draft);
    // For example, a file of only 10 lines stops the grid at index 10. The result is List index
    // out of bounds (10), and plan stays untouched.
    if (lines.missing())
        return truncated();
    // A file of unknown language is loaded as it stands, without conversion.
    if (result.fileLanguageKnown && result.fileLanguage != current) {
        result.title = ConvertTo(current, draft, ConversionVariant::FileLoad);
        result.converted = true;
    }
    plan = std::move(draft);
    return result;
}

}  // namespace fw
