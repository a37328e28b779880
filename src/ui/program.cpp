#include "ui/program.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/about_box.h"
#include "ui/dialog_frame.h"
#include "ui/dtmf_dialog.h"
#include "ui/features_dialog.h"
#include "ui/main_window.h"

namespace fw {

Program::Program(std::string settingsPath) : session_(std::move(settingsPath)) {
    mainWindow_ = std::make_unique<MainWindow>(session_);
    MainWindow* main = mainWindow_.get();
    // Port selection dialog and language dialog are created here once they exist.
    featuresEnglish_ = std::make_unique<OptionalFeaturesDialog>(session_, Language::English, main);
    featuresChinese_ = std::make_unique<OptionalFeaturesDialog>(session_, Language::Chinese, main);
    dtmfDialog_ = std::make_unique<DtmfDialog>(session_, main);
    // Print preview window and the report windows are created here once they exist.
    aboutBox_ = std::make_unique<AboutBox>(main);
    // Read and write dialogs are created here once they exist.

    connect(main, &MainWindow::commandRequested, this, &Program::runCommand);
    connect(main, &MainWindow::planReset, this, [this] {
        dtmfDialog_->refreshFromPlan();
        currentFeaturesDialog().refreshFromPlan();
        currentFeaturesDialog().ApplyEnablingRules();
    });
    connect(main, &MainWindow::closed, this, &Program::hideDialogs);

    handlers_[Command::OptionalFeatures] = [this] {
        ShowCentredOver(&currentFeaturesDialog(), mainWindow_.get());
    };
    handlers_[Command::Dtmf] = [this] { ShowCentredOver(dtmfDialog_.get(), mainWindow_.get()); };
    handlers_[Command::About] = [this] {
        aboutBox_->showFor(session_.language, mainWindow_.get());
    };
    handlers_[Command::HelpTopics] = [] {};
}

Program::~Program() {
    // Dialogs are children of the main window: release them before it.
    aboutBox_.reset();
    dtmfDialog_.reset();
    featuresChinese_.reset();
    featuresEnglish_.reset();
}

OptionalFeaturesDialog& Program::featuresDialog(Language language) {
    return language == Language::English ? *featuresEnglish_ : *featuresChinese_;
}

OptionalFeaturesDialog& Program::currentFeaturesDialog() {
    return featuresDialog(session_.language);
}

void Program::show() {
    MainWindow* main = mainWindow_.get();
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

void Program::setCommandHandler(Command command, std::function<void()> handler) {
    handlers_[command] = std::move(handler);
}

void Program::runCommand(Command command) {
    const auto it = handlers_.find(command);
    if (it != handlers_.end() && it->second)
        it->second();
}

void Program::moveFocusOn(QWidget* window) {
    if (window == mainWindow_.get())
        mainWindow_->moveFocusOn();
    else if (auto* features = qobject_cast<OptionalFeaturesDialog*>(window))
        features->moveFocusOn();
    else if (auto* dtmf = qobject_cast<DtmfDialog*>(window))
        dtmf->moveFocusOn();
}

void Program::commitPendingEdits(QWidget* startingWindow) {
    moveFocusOn(startingWindow);
    for (QWidget* dialog : {static_cast<QWidget*>(featuresEnglish_.get()),
                            static_cast<QWidget*>(featuresChinese_.get()),
                            static_cast<QWidget*>(dtmfDialog_.get())}) {
        if (dialog != startingWindow && dialog->isVisible())
            moveFocusOn(dialog);
    }
}

void Program::refreshFromPlan() {
    mainWindow_->refreshFromPlan();
    featuresEnglish_->refreshFromPlan();
    featuresChinese_->refreshFromPlan();
    dtmfDialog_->refreshFromPlan();
}

void Program::hideDialogs() {
    dtmfDialog_->hide();
    featuresEnglish_->hide();
    featuresChinese_->hide();
}

}  // namespace fw
