#pragma once
// Switching the interface language, and showing a conversion of the plan in the windows.

#include <QString>
#include <string>

#include "model/language.h"

namespace fw {

class PlanWindows;
struct Session;

// The help viewer this program never opens but asks to close when the language changes.
QString HelpViewerTitle(Language language);

// The windows follow a plan that has just been converted into `to`: title, menu captions and
// tool tips, grid titles, editors and values, the features dialog of `to` (check boxes that
// changed run their click rules), the DTMF dialog's lists and values.
void ShowConversion(PlanWindows& windows, Language to, const std::string& titleUtf8);

// The language list's text of `language`, as the dialog shows it.
QString LanguageListText(Language language);

// OK of the language dialog with the language chosen. Nothing happens unless it is the other
// language.
void SwitchLanguage(Session& session, PlanWindows& windows, Language chosen);

}  // namespace fw
