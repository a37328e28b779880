/*
 * Turns the language dialog's choice into an interface switch. SwitchLanguage acts only when the
 * chosen language is the other one: it records it in the session, closes the help viewer titled in
 * the old language, saves the setting and reports each message the save returns. It then converts
 * the plan, and ShowConversion pushes title, captions, grid editors and values into the main
 * window and the features and DTMF dialogs. Texts come from the kChoices table indexed by
 * LanguageIndex.
 */
#include "ui/language_switch.h"

#include <QApplication>
#include <QWidget>
#include <array>

#include "model/language_conversion.h"
#include "ui/channel_grid.h"
#include "ui/dtmf_dialog.h"
#include "ui/features_dialog.h"
#include "ui/main_window.h"
#include "ui/plan_windows.h"
#include "ui/session.h"
#include "ui/text/dialog_text.h"

namespace fw {
namespace {

using text::LanguageChoice;
constexpr const auto& kChoices = text::kLanguageChoices;

void CloseHelpViewer(Language leaving) {
    const QString title = HelpViewerTitle(leaving);
    // Windows are matched by title alone: every visible top-level window whose title equals the
    // old help viewer's title is closed.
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

void ShowConversion(PlanWindows& windows, Language to, const std::string& titleUtf8) {
    MainWindow& main = windows.mainWindow();
    main.setTitle(QString::fromStdString(titleUtf8));
    main.applyCaptions(kChoices[LanguageIndex(to)].captions);
    main.grid()->setEditorLanguage(to);
    main.refreshFromPlan();
    windows.featuresDialog(to).refreshFromPlan();
    windows.dtmfDialog().rebuildLists(to);
    windows.dtmfDialog().refreshFromPlan();
}

void SwitchLanguage(Session& session, PlanWindows& windows, Language chosen) {
    const Language from = session.language;
    const Language to = OtherLanguage(from);
    // Choosing the language already in use changes nothing.
    if (chosen != to)
        return;
    session.language = to;
    // The help viewer shows the old language's texts.
    CloseHelpViewer(from);
    for (const std::string& message : session.settings.SaveLanguage(to == Language::English))
        session.messages.report(&windows.mainWindow(), session.applicationTitle,
                                QString::fromStdString(message));
    ShowConversion(windows, to, ConvertTo(to, session.plan, ConversionVariant::Dialog));
    windows.dtmfDialog().exchangeCaptions();
    windows.featuresDialog(to).ApplyEnablingRules();
    windows.hideDialogs();
}

}  // namespace fw
