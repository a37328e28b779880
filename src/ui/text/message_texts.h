#pragma once
// The Chinese forms of what the program's own code adds to messages: the encoder's reasons, the
// cause under a file or settings error, the system's error texts. The core writes these in
// English; a message shown in the Chinese interface has them replaced here, while every text
// the program's messages are fixed to stays exactly as it is.

#include <QString>

#include "model/language.h"

namespace fw {

QString LocalizeMessage(const QString& text, Language language);

}  // namespace fw
