/*
 * Adds Verify next to Write to Radio and Restore Backup after Save. It keeps every image read from
 * or written to the radio in the image archive, and it can load the plan from an archived image. A
 * verify is a read in three steps. verifyRadio opens the read dialog and arms the flag. The start
 * button then turns that into verifying_, copying the plan and pausing the history. transferEnded
 * puts the plan back, resumes the history, and compares what the plan would write with what the
 * radio holds. Closing the read dialog, or a plain Read command, disarms it.
 */
#include "ui/radio_safety.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "image/image_diff.h"
#include "link/clone_transfer.h"
#include "store/atomic_file.h"
#include "ui/text/radio_safety_text.h"
#include "ui/archive_dialog.h"
#include "ui/features_dialog.h"
#include "ui/main_window.h"
#include "ui/plan_history.h"
#include "ui/program.h"
#include "ui/radio_link.h"
#include "ui/read_dialog.h"

namespace fw {
namespace {

using Texts = text::RadioSafetyTexts;
// Indexed by LanguageIndex of the interface language.
constexpr const auto& kTexts = text::kRadioSafetyTexts;

// A message box holds this many differences; the rest are counted.
constexpr int kListedDifferences = 30;

// The menu of the menu bar that holds `action`.
QMenu* MenuOf(MainWindow& main, QAction* action) {
    // Only the menu bar's own menus are searched, not submenus.
    for (QAction* top : main.menuBar()->actions()) {
        if (top->menu() != nullptr && top->menu()->actions().contains(action))
            return top->menu();
    }
    return nullptr;
}

}  // namespace

RadioSafety::RadioSafety(Program& program) : QObject(&program), program_(program) {
    MainWindow& main = program.mainWindow();
    verify_ = new QAction(&main);
    verify_->setObjectName("verifyRadioAction");
    restore_ = new QAction(&main);
    restore_->setObjectName("restoreBackupAction");
    // If the command is in no menu, the action exists but is never shown. Texts are set again on
    // each aboutToShow, so a language switch shows without a hook of its own.
    if (QMenu* programMenu = MenuOf(main, main.menuAction(Command::WriteToRadio))) {
        programMenu->addSeparator();
        programMenu->addAction(verify_);
        connect(programMenu, &QMenu::aboutToShow, this, &RadioSafety::applyLanguage);
    }
    if (QMenu* fileMenu = MenuOf(main, main.menuAction(Command::Save))) {
        // Right after Save, beside the other file commands.
        const auto items = fileMenu->actions();
        const int save = static_cast<int>(items.indexOf(main.menuAction(Command::Save)));
        // The action goes before the item after Save, or at the end when Save is last. For
        // example, with Open, Save, Exit, save is 1 and the action goes before Exit.
        fileMenu->insertAction(save + 1 < items.size() ? items[save + 1] : nullptr, restore_);
        connect(fileMenu, &QMenu::aboutToShow, this, &RadioSafety::applyLanguage);
    }
    applyLanguage();
    connect(verify_, &QAction::triggered, this, &RadioSafety::verifyRadio);
    connect(restore_, &QAction::triggered, this, &RadioSafety::restoreBackup);

    ReadDialog& read = program.readDialog();
    // Connected after the Program's own: the read has started and pending edits are committed.
    connect(&read, &TransferDialog::startRequested, this, [this] {
        // Only an armed verify starts here. The plan is copied because the read decodes into
        // session().plan.
        if (verifyArmed_) {
            verifying_ = true;
            planBeforeVerify_ = program_.session().plan;
            program_.history().setPaused(true);
        }
    });
    connect(&read, &TransferDialog::closed, this, [this] {
        verifyArmed_ = false;
        // While a read is still running, verifying_ is kept so that transferEnded can put the plan
        // back. Otherwise the history resumes here.
        if (!program_.mainWindow().readPressed() && std::exchange(verifying_, false))
            program_.history().setPaused(false);
    });
    connect(&main, &MainWindow::commandRequested, this, [this](Command command) {
        // verifyRadio calls runCommand directly, not through this signal, so only the user's own
        // Read disarms.
        if (command == Command::ReadFromRadio)
            verifyArmed_ = false;
    });
    connect(&program.radioLink(), &RadioLink::transferEnded, this, &RadioSafety::transferEnded);
}

void RadioSafety::applyLanguage() {
    const Texts& t = kTexts[LanguageIndex(program_.session().language)];
    verify_->setText(QString::fromUtf8(t.verify));
    restore_->setText(QString::fromUtf8(t.restore));
}

void RadioSafety::verifyRadio() {
    program_.runCommand(Command::ReadFromRadio);
    verifyArmed_ = true;
}

void RadioSafety::transferEnded(TransferOutcome outcome) {
    // Cleared whatever the outcome, so a failed or cancelled verify still restores the plan.
    const bool verify = std::exchange(verifying_, false);
    if (verify) {
        // Verify reads without replacing the plan: the plan as it was, and its undo steps and
        // unsaved edits with it.
        program_.session().plan = planBeforeVerify_;
        program_.showPlan();
        program_.history().setPaused(false);
    }
    if (outcome != TransferOutcome::Succeeded)
        return;
    CloneTransfer& transfer = program_.radioLink().transfer();
    if (transfer.Direction() == TransferDirection::Write) {
        // A write keeps the image as the radio holds it after the bytes were sent.
        keep(ImageAfterWrite(transfer.Memory(), transfer.WriteImageBytes()), ImageKind::Written);
        return;
    }
    const MemoryImage radio = transfer.Memory();
    keep(radio, ImageKind::Read);
    // A plain read is archived but not compared.
    if (verify)
        showDifferences(radio);
}

void RadioSafety::showDifferences(const MemoryImage& radio) {
    const Language language = program_.session().language;
    const Texts& t = kTexts[LanguageIndex(language)];
    WriteImage sent{};
    // The restored plan is encoded against the radio's image. The comparison covers only
    // WrittenAddresses.
    const EncodeResult encoded = EncodeImage(program_.session().plan, language, radio, sent);
    if (!encoded.ok) {
        tell(QString::fromUtf8(t.cannotEncode) + QString::fromStdString(encoded.message), true);
        return;
    }
    const ImageDiff diff =
        CompareImages(ImageAfterWrite(radio, sent), radio, language, WrittenAddresses());
    if (diff.Same()) {
        tell(QString::fromUtf8(t.matches), false);
        return;
    }
    const auto lines = DescribeDiff(diff, language, {t.plan, t.radio});
    QString text = QString::fromUtf8(t.differs);
    // At most kListedDifferences lines are listed. For example, 45 differences list 30 and then
    // count the other 15.
    for (int i = 0; i < static_cast<int>(lines.size()) && i < kListedDifferences; ++i)
        text += "\n" + QString::fromStdString(lines[i]);
    if (static_cast<int>(lines.size()) > kListedDifferences)
        text += "\n" + QString::fromUtf8(t.more).arg(lines.size() - kListedDifferences);
    tell(text, false);
}

void RadioSafety::restoreBackup() {
    const Language language = program_.session().language;
    std::string error;
    const auto images = ListImageArchive(ImageArchiveFolder(), error);
    // A null list means the archive could not be read, and error says why. An empty list is not an
    // error.
    if (!images) {
        tell(QString::fromStdString(error), true);
        return;
    }
    if (images->empty()) {
        tell(QString::fromUtf8(kTexts[LanguageIndex(language)].noImages), false);
        return;
    }
    ArchiveDialog dialog(*images, language, &program_.mainWindow());
    // Only an accepted choice with a path opens an image.
    if (dialog.exec() == QDialog::Accepted && !dialog.chosenPath().empty())
        openImage(dialog.chosenPath());
}

bool RadioSafety::openImage(const std::string& path) {
    const FileContents file = ReadWholeFile(path);
    // A file of any other size than kMemorySize is refused before anything changes.
    if (!file.ok || file.bytes.size() != kMemorySize) {
        const Texts& t = kTexts[LanguageIndex(program_.session().language)];
        tell(QString::fromUtf8(t.notAnImage) + QString::fromStdString(path), true);
        return false;
    }
    MemoryImage image{};
    std::copy(file.bytes.begin(), file.bytes.end(), image.begin());
    MainWindow& main = program_.mainWindow();
    // Pending edits are taken before the decode, so none lands on the loaded plan afterwards.
    program_.commitPendingEdits(&main);
    // As after a read of that memory: the next write carries its bytes over.
    program_.radioLink().transfer().Memory() = image;
    DecodeImage(image, program_.session().language, program_.session().plan);
    // Recorded as a saved load step. The enabling rules follow, because refreshFromPlan does not
    // apply them.
    program_.refreshFromPlan();
    program_.currentFeaturesDialog().ApplyEnablingRules();
    return true;
}

void RadioSafety::keep(const MemoryImage& image, ImageKind kind) {
    const KeptImage kept = KeepImage(image, kind);
    // A failure to archive is only told; the transfer's result stands.
    if (!kept.ok()) {
        const Texts& t = kTexts[LanguageIndex(program_.session().language)];
        tell(QString::fromUtf8(t.notKept) + QString::fromStdString(kept.error), true);
    }
}

void RadioSafety::tell(const QString& text, bool error) {
    Session& session = program_.session();
    const MessageIcon icon = error ? MessageIcon::Error : MessageIcon::Information;
    // English uses the English dialog, with no caption. Otherwise the Chinese box gets an Error or
    // Hint caption to match.
    if (session.language == Language::English) {
        session.messages.englishDialog(&program_.mainWindow(), icon, text, {MessageButton::Ok});
    } else {
        session.messages.chineseBox(&program_.mainWindow(),
                                    error ? BoxCaption::Error : BoxCaption::Hint, text, icon,
                                    {MessageButton::Ok});
    }
}

}  // namespace fw
