/*
 * Turns the command line into StartOptions: help text, a chosen language, or an error. Messages
 * are printed in both languages because no interface language has been chosen yet. A help option
 * anywhere wins over everything else. Otherwise the arguments after the program name are read in
 * order; each must be --language with a value, given either as the next argument or after '='. The
 * first bad argument stops the parse and leaves its message in error.
 */
#include "ui/start_options.h"

#include "ui/text/edit_texts.h"

namespace fw {
namespace {

struct LanguageName {
    const char* name;
    Language language;
};
constexpr LanguageName kLanguageNames[] = {
    {"zh", Language::Chinese},
    {"en", Language::English},
};

// Printed before any window opens, so in both languages.
constexpr const char* kHelp =
    "Usage: freqwriter [--language en|zh]\n"
    "用法：freqwriter [--language en|zh]\n"
    "\n"
    "  --language en|zh  Start with the English (en) or Chinese (zh) interface, as after\n"
    "                    choosing it in the language dialog; the choice is stored as the\n"
    "                    dialog stores it. Without it the program starts in Chinese.\n"
    "                    以英文（en）或中文（zh）界面启动，与在语言对话框中选择相同，并保存该选择。\n"
    "  -h, --help        Show this help. 显示本帮助。\n";

// Fills %1 in the Chinese and the English form of the same edit text and joins them, Chinese
// first, on two lines.
QString BothLanguages(EditText text, const QString& value) {
    return EditTextFor(text, Language::Chinese).arg(value) + QLatin1Char('\n') +
           EditTextFor(text, Language::English).arg(value);
}

// Trims the value and compares it with each name ignoring case, so " EN " gives English and "fr"
// gives nullopt.
std::optional<Language> LanguageNamed(const QString& value) {
    for (const LanguageName& name : kLanguageNames) {
        if (value.trimmed().compare(QLatin1String(name.name), Qt::CaseInsensitive) == 0)
            return name.language;
    }
    return std::nullopt;
}

}  // namespace

StartOptions ParseStartOptions(const QStringList& arguments) {
    StartOptions options;
    // contains checks the whole list, so "-h" after an unknown argument still gives help rather
    // than an error.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        options.help = QString::fromUtf8(kHelp);
        return options;
    }
    const QString languageOption = QStringLiteral("--language");
    // Starts at 1 because the first argument is the program name.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString value;
        if (argument == languageOption) {
            // A trailing "--language" with no value reports the unknown-language text with an
            // empty %1.
            if (i + 1 >= arguments.size()) {
                options.error = BothLanguages(EditText::LanguageUnknown, QString());
                return options;
            }
            value = arguments[++i];
        } else if (argument.startsWith(languageOption + QLatin1Char('='))) {
            value = argument.mid(languageOption.size() + 1);
        } else {
            options.error = BothLanguages(EditText::UnknownArgument, argument);
            return options;
        }
        // A repeated option overwrites the earlier one, so "--language zh --language=en" ends with
        // English.
        options.language = LanguageNamed(value);
        if (!options.language) {
            options.error = BothLanguages(EditText::LanguageUnknown, value);
            return options;
        }
    }
    return options;
}

}  // namespace fw
