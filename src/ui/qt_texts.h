#pragma once
// Qt's own texts (standard buttons, the file, print and page set-up dialogs) in the interface
// language: Qt's Chinese translations are loaded while the interface is Chinese and dropped in
// English, where Qt's built-in English texts show.

#include "model/language.h"

class QObject;

namespace fw {

// `owner` keeps the translator; calling again with the other language swaps it.
void UseQtTexts(QObject* owner, Language language);

}  // namespace fw
