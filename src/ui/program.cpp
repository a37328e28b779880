/*
 * Builds the Session and every window once, in an order where each piece exists before the next
 * one needs it: the main window and its child dialogs, the print preview, the read and write
 * dialogs, then the radio link that refers to them. Commands the main window raises reach
 * runCommand, which looks them up in handlers_. Plan changes reach the windows in two ways.
 * refreshFromPlan is used after a load and records a saved step. showPlan is used after an undo or
 * redo and records nothing.
 */
#include "ui/program.h"

#include <QGuiApplication>
#include <QScreen>

#include "report/channel_report.h"
#include "report/print_preview_window.h"
#include "ui/about_box.h"
#include "ui/channel_list_commands.h"
#include "ui/button_keys.h"
#include "ui/dialog_frame.h"
#include "ui/dtmf_dialog.h"
#include "ui/features_dialog.h"
#include "ui/language_dialog.h"
#include "ui/language_switch.h"
#include "ui/main_window.h"
#include "ui/plan_file_commands.h"
#include "ui/plan_history.h"
#include "ui/qt_texts.h"
#include "ui/text/edit_texts.h"
#include "ui/text/message_texts.h"
#include "ui/port_dialog.h"
#include "ui/radio_safety.h"
#include "ui/radio_link.h"
#include "ui/read_dialog.h"
#include "ui/write_dialog.h"

namespace fw {

Program::Program(std::string settingsPath) : session_(std::move(settingsPath)) {
    // Called before any window is built, so the Qt texts those windows create already come in the
    // interface language. The translator is a child of the Program, which keeps it for the whole
    // run.
    UseQtTexts(this, session_.language);
    // The lambda reads session_.language each time a message is shown, so a later language switch
    // also changes messages without setting the localizer again.
    session_.messages.setLocalizer(
        [this](const QString& text) { return LocalizeMessage(text, session_.language); });
    mainWindow_ = std::make_unique<MainWindow>(session_);
    MainWindow* main = mainWindow_.get();
    portDialog_ = new PortDialog(session_, main);
    languageDialog_ = new LanguageDialog(main);
    // Both language versions exist for the whole run and both follow every plan change, so the one
    // picked by featuresDialog after a switch already shows the current plan.
    featuresEnglish_ = new OptionalFeaturesDialog(session_, Language::English, main);
    featuresChinese_ = new OptionalFeaturesDialog(session_, Language::Chinese, main);
    dtmfDialog_ = new DtmfDialog(session_, main);
    report_ = std::make_unique<ChannelReport>();
    // Plan and language are read through lambdas when the preview needs them, so it always shows
    // the current plan rather than the one at start-up.
    previewWindow_ = std::make_unique<PrintPreviewWindow>(
        *report_, [this]() -> const ChannelPlan& { return session_.plan; },
        [this] { return session_.language; });
    previewWindow_->setMainWindow(main);
    // The preview's questions and errors go through the same message boxes as the main window's,
    // parented to the main window.
    previewWindow_->setAsk([this](const ConfirmQuestion& question) { return ask(question); });
    previewWindow_->setErrorReporter([this](const QString& message) {
        session_.messages.report(mainWindow_.get(), session_.applicationTitle, message);
    });
    aboutBox_ = new AboutBox(main);
    readDialog_ = std::make_unique<ReadDialog>(session_.messages);
    writeDialog_ = std::make_unique<WriteDialog>(session_.messages);
    // Built after both transfer dialogs because it holds references to them. As the last member it
    // is destroyed first.
    radioLink_ = std::make_unique<RadioLink>(session_, *this, *readDialog_, *writeDialog_);
    connectTransferDialogs();
    InstallButtonKeys(this);

    connect(main, &MainWindow::commandRequested, this, &Program::runCommand);
    // A new plan updates only the DTMF dialog and the features dialog of the current language
    // here, then becomes a single saved step.
    connect(main, &MainWindow::planReset, this, [this] {
        dtmfDialog_->refreshFromPlan();
        currentFeaturesDialog().refreshFromPlan();
        currentFeaturesDialog().ApplyEnablingRules();
        // A new plan starts clean, as a new document does; Ctrl+Z brings the old one back.
        history_->record(EditTextFor(EditText::NewStep, session_.language));
        history_->markSaved();
    });
    // Closing the main window also hides the three plan dialogs it would otherwise leave showing.
    connect(main, &MainWindow::closed, this, &Program::hideDialogs);

    handlers_[Command::OptionalFeatures] = [this] {
        ShowCentredOver(&currentFeaturesDialog(), mainWindow_.get());
    };
    handlers_[Command::Dtmf] = [this] { ShowCentredOver(dtmfDialog_, mainWindow_.get()); };
    handlers_[Command::About] = [this] {
        aboutBox_->showFor(session_.language, mainWindow_.get());
    };
    handlers_[Command::HelpTopics] = [] {};
    handlers_[Command::Open] = [this] { OpenCommand(session_, *this, fileChooser_); };
    handlers_[Command::Save] = [this] { SaveCommand(session_, *this, fileChooser_); };
    handlers_[Command::ImportCsv] = [this] { ImportCsvCommand(*this); };
    handlers_[Command::ExportCsv] = [this] { ExportCsvCommand(*this); };
    handlers_[Command::PrintPreview] = [this] { startPrintPreview(); };
    handlers_[Command::Print] = [this] { printDirectly(); };
    handlers_[Command::ReadFromRadio] = [this] { readDialog_->openFresh(mainWindow_.get()); };
    handlers_[Command::WriteToRadio] = [this] { writeDialog_->openFresh(mainWindow_.get()); };
    handlers_[Command::PortSetup] = [this] { portDialog_->openFor(mainWindow_.get()); };
    // Moving focus off the main window's editor, as commitPendingEdits does, takes an edit in
    // progress before the language dialog opens.
    handlers_[Command::LanguageSetup] = [this] {
        mainWindow_->moveFocusOn();
        languageDialog_->openFor(session_.language, mainWindow_.get());
    };
    connect(languageDialog_, &LanguageDialog::languageChosen, this,
            [this](Language chosen) { switchLanguageKeepingEdits(chosen); });
    // The RadioSafety is parented to the Program, so Qt deletes it. It is built after radioLink_
    // and readDialog_ because its constructor connects to both. Because its slots are connected
    // after those of connectTransferDialogs, they run second.
    new RadioSafety(*this);  // a child: Verify, Restore Backup and the image archive
    // Last, once every window and handler that the history's keys and questions reach exists.
    attachHistory();
}

// Each start button starts a transfer in its own direction. Closing either dialog closes the port
// but does not stop a running transfer.
void Program::connectTransferDialogs() {
    connect(readDialog_.get(), &TransferDialog::startRequested, this,
            [this] { radioLink_->start(TransferDirection::Read); });
    connect(writeDialog_.get(), &TransferDialog::startRequested, this,
            [this] { radioLink_->start(TransferDirection::Write); });
    // The casts give the braced list a single element type, so both dialogs go through one loop.
    for (TransferDialog* dialog : {static_cast<TransferDialog*>(readDialog_.get()),
                                   static_cast<TransferDialog*>(writeDialog_.get())}) {
        connect(dialog, &TransferDialog::closed, this, [this] { radioLink_->closePort(); });
    }
}

// Ok/Cancel questions use a Chinese box with a Hint caption and return true only on Ok. Every
// other question becomes an English Yes/No dialog that returns true only on Yes. Dismissing either
// box counts as no.
bool Program::ask(const ConfirmQuestion& question) {
    if (question.buttons == ConfirmQuestion::Buttons::OkCancel)
        return session_.messages.chineseBox(
                   mainWindow_.get(), BoxCaption::Hint, question.text, MessageIcon::Warning,
                   {MessageButton::Ok, MessageButton::Cancel}) == MessageButton::Ok;
    return session_.messages.englishDialog(mainWindow_.get(), MessageIcon::Warning, question.text,
                                           {MessageButton::Yes, MessageButton::No}) ==
           MessageButton::Yes;
}

// Edits are committed and the preview's texts set before the main window and dialogs are hidden.
// The preview is not their child, so it stays on screen.
void Program::startPrintPreview() {
    mainWindow_->moveFocusOn();
    previewWindow_->applyTexts(session_.language);
    mainWindow_->hide();
    hideDialogs();
    previewWindow_->startPreview();
}

// Only a Failed outcome is reported. Any other status ends silently. The preview is closed through
// the callback when PrintConfirm calls it.
void Program::printDirectly() {
    const PrintOutcome outcome = PrintConfirm(
        *report_, session_.plan, session_.language,
        [this](const ConfirmQuestion& q) { return ask(q); }, [this] { previewWindow_->close(); });
    if (outcome.status == PrintOutcome::Status::Failed)
        session_.messages.report(mainWindow_.get(), session_.applicationTitle, outcome.message);
}

// Defined here, where the types held by unique_ptr are complete, as their deleters need.
Program::~Program() = default;

OptionalFeaturesDialog& Program::featuresDialog(Language language) {
    // Any language other than English gets the Chinese dialog.
    return language == Language::English ? *featuresEnglish_ : *featuresChinese_;
}

OptionalFeaturesDialog& Program::currentFeaturesDialog() {
    return featuresDialog(session_.language);
}

void Program::show() {
    MainWindow* main = mainWindow_.get();
    // The window is sized first so that frameGeometry has its final size before it is centred.
    // With no primary screen the window keeps its default position.
    main->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = main->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        main->move(frame.topLeft());
    }
    main->show();
    main->raise();
    main->activateWindow();
}

// Replaces any handler set in the constructor for the same command.
void Program::setCommandHandler(Command command, std::function<void()> handler) {
    handlers_[command] = std::move(handler);
}

// A command with no entry, or with an empty function, does nothing.
void Program::runCommand(Command command) {
    const auto it = handlers_.find(command);
    if (it != handlers_.end() && it->second)
        it->second();
}

// The modified flag is read before SwitchLanguage runs. If the language did not change, the
// history and Qt's texts are left as they were. Otherwise the history restarts with that flag, so
// unsaved edits stay unsaved.
void Program::switchLanguageKeepingEdits(Language chosen) {
    // The conversion is no edit of the user's; edits made before it stay unsaved.
    const bool modified = history_->isModified();
    const Language before = session_.language;
    SwitchLanguage(session_, *this, chosen);
    if (session_.language == before)
        return;
    UseQtTexts(this, session_.language);
    history_->restartAfterConversion(modified);
    history_->setEditDescription(EditTextFor(EditText::EditStep, session_.language));
}

// The same language skips the conversion, but the choice is still saved. Each message SaveLanguage
// returns is reported in its own box.
void Program::startInLanguage(Language language) {
    if (language == session_.language) {
        // Nothing to convert; the choice is stored all the same.
        for (const std::string& message :
             session_.settings.SaveLanguage(language == Language::English))
            session_.messages.report(mainWindow_.get(), session_.applicationTitle,
                                     QString::fromStdString(message));
        return;
    }
    switchLanguageKeepingEdits(language);
}

// Only the main window, the features dialogs and the DTMF dialog take focus this way. Any other
// window, or null, is ignored.
void Program::moveFocusOn(QWidget* window) {
    if (window == mainWindow_.get())
        mainWindow_->moveFocusOn();
    else if (auto* features = qobject_cast<OptionalFeaturesDialog*>(window))
        features->moveFocusOn();
    else if (auto* dtmf = qobject_cast<DtmfDialog*>(window))
        dtmf->moveFocusOn();
}

// The starting window goes first. After it, each of the three plan dialogs that is showing, other
// than the starting one, commits its edit. Hidden dialogs are skipped.
void Program::commitPendingEdits(QWidget* startingWindow) {
    moveFocusOn(startingWindow);
    for (QWidget* dialog :
         {static_cast<QWidget*>(featuresEnglish_), static_cast<QWidget*>(featuresChinese_),
          static_cast<QWidget*>(dtmfDialog_)}) {
        if (dialog != startingWindow && dialog->isVisible())
            moveFocusOn(dialog);
    }
}

// Unlike showPlan, this does not apply the features dialog's enabling rules. Callers such as
// openImage do that themselves.
void Program::refreshFromPlan() {
    mainWindow_->refreshFromPlan();
    featuresEnglish_->refreshFromPlan();
    featuresChinese_->refreshFromPlan();
    dtmfDialog_->refreshFromPlan();
    // Open and a read: one undoable step, and what the file or radio now holds.
    history_->record(EditTextFor(EditText::LoadStep, session_.language));
    history_->markSaved();
}

// Records no step, so an undo or redo does not add to the history it is walking.
void Program::showPlan() {
    mainWindow_->refreshFromPlan();
    featuresEnglish_->refreshFromPlan();
    featuresChinese_->refreshFromPlan();
    dtmfDialog_->refreshFromPlan();
    currentFeaturesDialog().ApplyEnablingRules();
}

// Only the plan dialogs are hidden. The port, language and about dialogs are left as they are.
void Program::hideDialogs() {
    dtmfDialog_->hide();
    featuresEnglish_->hide();
    featuresChinese_->hide();
}

}  // namespace fw
