#include "ui/channel_list_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/atomic_file.h"
#include "store/channel_csv.h"
#include "ui/features_dialog.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/text/channel_list_text.h"

namespace fw {
namespace {

const ChannelListCaptions& Captions(Program& program) {
    return ChannelListTexts()[LanguageIndex(program.session().language)];
}

// A window of its own, not modal: the user can keep it open beside the grid while checking the
// channels it names.
void ShowReport(Program& program, const char* title, const std::vector<std::string>& lines) {
    const ChannelListCaptions& captions = Captions(program);
    auto* dialog = new QDialog(&program.mainWindow());
    dialog->setObjectName("channelListReport");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QString::fromUtf8(title));
    auto* text = new QPlainTextEdit(dialog);
    text->setObjectName("channelListReportText");
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList all;
    for (const std::string& line : lines)
        all << QString::fromUtf8(line);
    text->setPlainText(all.join(QLatin1Char('\n')));
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* copy =
        buttons->addButton(QString::fromUtf8(captions.copy), QDialogButtonBox::ActionRole);
    QPushButton* close =
        buttons->addButton(QString::fromUtf8(captions.close), QDialogButtonBox::RejectRole);
    QObject::connect(copy, &QPushButton::clicked, dialog,
                     [text] { QApplication::clipboard()->setText(text->toPlainText()); });
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    dialog->resize(560, 320);
    dialog->show();
}

// Pending edits committed first, so the list sees (or the import starts from) what is typed.
std::optional<QString> ChooseList(Program& program, FileDialogMode mode) {
    program.commitPendingEdits(&program.mainWindow());
    return program.fileChooser()(mode, QString(), &program.mainWindow());
}

std::string Filled(const char* pattern, const QString& path, const std::string& reason) {
    return QString::fromUtf8(pattern).arg(path, QString::fromStdString(reason)).toStdString();
}

}  // namespace

void ReplacePlan(Program& program, const ChannelPlan& plan) {
    program.session().plan = plan;
    program.refreshFromPlan();
    program.currentFeaturesDialog().ApplyEnablingRules();
}

void ImportCsvCommand(Program& program) {
    Session& session = program.session();
    const auto path = ChooseList(program, FileDialogMode::ImportCsv);
    if (!path)
        return;
    const char* title = Captions(program).importTitle;
    const FileContents list = ReadWholeFile(path->toStdString());
    if (!list.ok) {
        ShowReport(program, title, {Filled(Captions(program).cannotRead, *path, list.reason)});
        return;
    }
    // Into a copy, so that the plan changes in one step or not at all.
    ChannelPlan plan = session.plan;
    const ChannelCsvImport imported = ImportChannelCsv(list.bytes, session.language, {}, plan);
    if (imported.changedAnything())
        ReplacePlan(program, plan);
    ShowReport(program, title, imported.report);
}

void ExportCsvCommand(Program& program) {
    Session& session = program.session();
    const auto path = ChooseList(program, FileDialogMode::ExportCsv);
    if (!path)
        return;
    const char* title = Captions(program).exportTitle;
    const ChannelCsvExport exported = ExportChannelCsv(session.plan, session.language);
    if (auto reason = WriteFileAtomically(path->toStdString(), exported.text)) {
        ShowReport(program, title, {Filled(Captions(program).cannotWrite, *path, *reason)});
        return;
    }
    // A clean export is silent, as Save is.
    if (!exported.report.empty())
        ShowReport(program, title, exported.report);
}

}  // namespace fw
