#pragma once
// Channel plan files (.qz): 64 text lines in GBK, the magic line, the language line, the grid
// rows, the optional features and the DTMF settings, as the controls hold them.

#include <string>
#include <string_view>

#include "model/channel_plan.h"
#include "model/language.h"

namespace fw {

struct PlanFileResult {
    enum class Status {
        Ok,
        WrongType,     // first line is not the magic text; the plan is unchanged
        CannotOpen,    // "Cannot open file "%s". %s"; the plan is unchanged
        Truncated,     // "List index out of bounds (%d)"; the plan is unchanged
        CannotCreate,  // "Cannot create file "%s". %s"; any file already there is intact
    };
    Status status = Status::Ok;
    std::string message;  // UTF-8, for the user; empty when Ok
    std::string caption;  // UTF-8 caption of the message box, when the message has one
    Language fileLanguage = Language::Chinese;  // load: the language the file was saved in
    bool fileLanguageKnown = false;             // load: line 2 was "0" or "1"
    bool converted = false;  // load: the content was converted into the current language
    std::string title;       // load: the window title (UTF-8) the conversion set, when converted
    bool ok() const { return status == Status::Ok; }
};

// The file's first line.
inline constexpr char kPlanFileMagic[] = "qz_tmr33cV1.1";

// The 64 lines of the plan as Save writes them, CR LF after each. NUL, CR and LF bytes inside a
// text are written as blanks: kept, they would end the file's text or split its lines.
std::string PlanFileText(const ChannelPlan& plan, Language current);

// Writes the plan (the current language's feature set) to `path`, replacing any file there.
// The old file stays intact when the new one cannot be written completely.
PlanFileResult SavePlanFile(const ChannelPlan& plan, Language current, const std::string& path);

// Reads `path` into the plan and converts it into `current` when it was saved in the other
// language. On any failure the plan is left exactly as it was.
PlanFileResult LoadPlanFile(const std::string& path, Language current, ChannelPlan& plan);

// What LoadPlanFile does with the bytes once it has read them, for callers that hold the bytes.
PlanFileResult LoadPlanText(std::string_view bytes, Language current, ChannelPlan& plan);

}  // namespace fw
