#pragma once
// The window program: the shared Session and every window, created once in start-up order and
// kept for the whole run. Commands the main window does not run itself land here; a command
// built later is attached with setCommandHandler. Each window has one owner: the dialogs that
// belong to the main window are its Qt children; the top-level windows (the read and write
// dialogs, the print preview) and the radio link are held here.

#include <QObject>
#include <functional>
#include <map>
#include <memory>

#include "ui/file_chooser.h"
#include "ui/plan_windows.h"
#include "ui/session.h"
#include "ui/text/main_window_text.h"

namespace fw {

class MainWindow;
class OptionalFeaturesDialog;
class DtmfDialog;
class AboutBox;
class ChannelReport;
struct ConfirmQuestion;
class LanguageDialog;
class PlanHistory;
class PortDialog;
class PrintPreviewWindow;
class RadioLink;
class ReadDialog;
class WriteDialog;

class Program : public QObject, public PlanWindows {
    Q_OBJECT
  public:
    // `settingsPath` empty: the user's settings file.
    explicit Program(std::string settingsPath = {});
    ~Program() override;

    Session& session() { return session_; }
    MainWindow& mainWindow() override { return *mainWindow_; }
    OptionalFeaturesDialog& featuresDialog(Language language) override;
    // The optional features dialog of the interface language.
    OptionalFeaturesDialog& currentFeaturesDialog();
    DtmfDialog& dtmfDialog() override { return *dtmfDialog_; }
    AboutBox& aboutBox() { return *aboutBox_; }
    PortDialog& portDialog() { return *portDialog_; }
    LanguageDialog& languageDialog() { return *languageDialog_; }
    PrintPreviewWindow& previewWindow() { return *previewWindow_; }
    ChannelReport& channelReport() { return *report_; }
    ReadDialog& readDialog() { return *readDialog_; }
    WriteDialog& writeDialog() { return *writeDialog_; }
    RadioLink& radioLink() { return *radioLink_; }
    // Undo, redo and unsaved edits of the plan.
    PlanHistory& history() override { return *history_; }

    // Replaces the whole plan by `plan` as one undoable step named `description` (in the
    // interface language) and shows it in every window; Ctrl+Z brings the old plan back.
    void ReplacePlanUndoable(const ChannelPlan& plan, const QString& description);
    // Before the plan is left (Exit, closing, New, Open): an open edit is committed and, if the
    // plan holds unsaved edits, Save / Discard / Cancel is asked. True when the plan may go.
    bool mayLeavePlan() override;
    // The interface language as after switching in the language dialog, the choice stored.
    void startInLanguage(Language language);

    // The open and save dialogs of plan files; tests answer them through their own chooser.
    const FileChooser& fileChooser() const { return fileChooser_; }
    void setFileChooser(FileChooser chooser) { fileChooser_ = std::move(chooser); }

    // Shows the main window centred on the screen.
    void show();

    void setCommandHandler(Command command, std::function<void()> handler);
    void runCommand(Command command);

    void commitPendingEdits(QWidget* startingWindow) override;
    void refreshFromPlan() override;
    void hideDialogs() override;
    // Every window shows the plan again (after an undo or redo), with the enabling rules.
    void showPlan();

  private:
    void moveFocusOn(QWidget* window);
    void connectTransferDialogs();
    // Undo and redo keys of the editing windows, and the question before leaving the plan.
    void attachHistory();
    void switchLanguageKeepingEdits(Language chosen);
    void startPrintPreview();
    void printDirectly();
    // The print question of the preview, through the message seam.
    bool ask(const ConfirmQuestion& question);

    // Start-up order; members go in reverse, so the radio link goes first and the main window,
    // with the dialogs it owns, last.
    Session session_;
    std::unique_ptr<MainWindow> mainWindow_;
    // Qt children of the main window, which deletes them.
    PortDialog* portDialog_ = nullptr;
    LanguageDialog* languageDialog_ = nullptr;
    OptionalFeaturesDialog* featuresEnglish_ = nullptr;
    OptionalFeaturesDialog* featuresChinese_ = nullptr;
    DtmfDialog* dtmfDialog_ = nullptr;
    AboutBox* aboutBox_ = nullptr;
    std::unique_ptr<ChannelReport> report_;
    // Not a child of the main window, which is hidden while the preview shows.
    std::unique_ptr<PrintPreviewWindow> previewWindow_;
    // Top-level windows of their own: they stay usable while a transfer disables the main
    // window.
    std::unique_ptr<ReadDialog> readDialog_;
    std::unique_ptr<WriteDialog> writeDialog_;
    std::unique_ptr<PlanHistory> history_;
    FileChooser fileChooser_ = ChoosePlanFile;
    std::map<Command, std::function<void()>> handlers_;
    // Comm1 and the clone transfer; created last, destroyed first: the port's threads stop
    // before the windows they report to.
    std::unique_ptr<RadioLink> radioLink_;
};

}  // namespace fw
