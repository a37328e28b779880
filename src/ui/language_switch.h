#pragma once
// Switching the interface language, and showing a conversion of the plan in the windows.

#include <QString>
#include <string>

#include "model/language.h"

namespace fw {

class Program;

// The help viewer this program never opens but asks to close when the language changes.
QString HelpViewerTitle(Language language);

// The windows follow a plan that has just been converted into `to`: title, menu captions and
// tool tips, grid titles, editors and values, the features dialog of `to` (check boxes that
// changed run their click rules), the DTMF dialog's lists and values.
void ShowConversion(Program& program, Language to, const std::string& titleUtf8);

// The language list's text of `language`, as the dialog's OK hands it on.
QString LanguageListText(Language language);

// OK of the language dialog with the list's text. Nothing happens unless the text names the
// other language.
void SwitchLanguage(Program& program, const QString& listText);

}  // namespace fw
