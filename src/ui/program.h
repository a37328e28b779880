#pragma once
// The window program: the shared Session and every window, created once in start-up order and
// kept for the whole run. Commands the main window does not run itself land here; a command
// built later is attached with setCommandHandler.

#include <QObject>
#include <functional>
#include <map>
#include <memory>

#include "ui/session.h"
#include "ui/text/main_window_text.h"

namespace fw {

class MainWindow;
class OptionalFeaturesDialog;
class DtmfDialog;
class AboutBox;

class Program : public QObject {
    Q_OBJECT
  public:
    // `settingsPath` empty: the user's settings file.
    explicit Program(std::string settingsPath = {});
    ~Program() override;

    Session& session() { return session_; }
    MainWindow& mainWindow() { return *mainWindow_; }
    OptionalFeaturesDialog& featuresDialog(Language language);
    // The optional features dialog of the interface language.
    OptionalFeaturesDialog& currentFeaturesDialog();
    DtmfDialog& dtmfDialog() { return *dtmfDialog_; }
    AboutBox& aboutBox() { return *aboutBox_; }

    // Shows the main window centred on the screen.
    void show();

    void setCommandHandler(Command command, std::function<void()> handler);
    void runCommand(Command command);

    // CommitPendingEdits: the starting window, then each shown features and DTMF dialog, moves
    // its focus on, so that open edits commit and run their rules.
    void commitPendingEdits(QWidget* startingWindow);
    // Every window re-reads the plan (after a file load or a read from the radio).
    void refreshFromPlan();
    // Hides the optional features dialogs and the DTMF dialog.
    void hideDialogs();

  private:
    void moveFocusOn(QWidget* window);

    Session session_;
    // Start-up order. Places marked "later" are filled by the windows built after these.
    std::unique_ptr<MainWindow> mainWindow_;
    // later: port selection dialog, language dialog
    std::unique_ptr<OptionalFeaturesDialog> featuresEnglish_;
    std::unique_ptr<OptionalFeaturesDialog> featuresChinese_;
    std::unique_ptr<DtmfDialog> dtmfDialog_;
    // later: print preview window, channel report, second report window, unused window
    std::unique_ptr<AboutBox> aboutBox_;
    // later: read dialog, write dialog
    std::map<Command, std::function<void()>> handlers_;
};

}  // namespace fw
