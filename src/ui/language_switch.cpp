#include "ui/language_switch.h"

#include <QApplication>
#include <QWidget>
#include <array>

#include "model/language_conversion.h"
#include "ui/channel_grid.h"
#include "ui/dtmf_dialog.h"
#include "ui/features_dialog.h"
#include "ui/main_window.h"
#include "ui/program.h"

namespace fw {
namespace {

struct LanguageChoice {
    const char* listText;
    const char* helpViewerTitle;
    CaptionSet captions;
};
// By LanguageIndex.
constexpr std::array<LanguageChoice, 2> kChoices = {{
    {"中文", "Korvel写频软件帮助", CaptionSet::ChineseConverted},
    {"English", "Korvel Write Freq Help", CaptionSet::English},
}};

void CloseHelpViewer(Language leaving) {
    const QString title = HelpViewerTitle(leaving);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == title)
            window->close();
    }
}

}  // namespace

QString LanguageListText(Language language) {
    return QString::fromUtf8(kChoices[LanguageIndex(language)].listText);
}

QString HelpViewerTitle(Language language) {
    return QString::fromUtf8(kChoices[LanguageIndex(language)].helpViewerTitle);
}

void ShowConversion(Program& program, Language to, const std::string& titleUtf8) {
    MainWindow& main = program.mainWindow();
    main.setTitle(QString::fromStdString(titleUtf8));
    main.applyCaptions(kChoices[LanguageIndex(to)].captions);
    main.grid()->setEditorLanguage(to);
    main.refreshFromPlan();
    program.featuresDialog(to).refreshFromPlan();
    program.dtmfDialog().rebuildLists(to);
    program.dtmfDialog().refreshFromPlan();
}

void SwitchLanguage(Program& program, const QString& listText) {
    Session& session = program.session();
    const Language from = session.language;
    const Language to = OtherLanguage(from);
    if (listText != QString::fromUtf8(kChoices[LanguageIndex(to)].listText))
        return;
    session.language = to;
    // The help viewer shows the old language's texts.
    CloseHelpViewer(from);
    for (const std::string& message : session.settings.SaveLanguage(to == Language::English))
        session.messages.report(&program.mainWindow(), session.applicationTitle,
                                QString::fromStdString(message));
    ShowConversion(program, to, ConvertTo(to, session.plan, ConversionVariant::Dialog));
    program.dtmfDialog().exchangeCaptions();
    program.featuresDialog(to).ApplyEnablingRules();
    program.hideDialogs();
}

}  // namespace fw
