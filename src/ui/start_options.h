#pragma once
// The window program's command line: `--language en|zh` starts it as after switching to that
// language in the language dialog; `--help` lists the options.

#include <QString>
#include <QStringList>
#include <optional>

#include "model/language.h"

namespace fw {

struct StartOptions {
    std::optional<Language> language;
    QString help;   // non-empty: print it and stop
    QString error;  // non-empty: print it and stop with status 1
};

StartOptions ParseStartOptions(const QStringList& arguments);

}  // namespace fw
