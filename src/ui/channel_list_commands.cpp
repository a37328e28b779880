#include "ui/channel_list_commands.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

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
// `again`, when given, is offered as a button that closes the report and runs it.
void ShowReport(Program& program, const char* title, const std::vector<std::string>& lines,
                std::function<void()> again = {}) {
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
    if (again) {
        QPushButton* button = buttons->addButton(QString::fromUtf8(captions.inFileOrder),
                                                 QDialogButtonBox::ActionRole);
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, again] {
            dialog->close();
            again();
        });
    }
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

// Into a copy of `base`, so that the plan changes in one step or not at all. A list placed by
// Location that left rows out (many lists count from 0, or run past 16) can be taken again in
// file order, from the same starting plan unless the user has changed the plan since.
void ImportList(Program& program, const std::string& bytes, const ChannelPlan& base,
                bool renumber) {
    ChannelPlan plan = base;
    ChannelCsvOptions options;
    options.renumber = renumber;
    const ChannelCsvImport imported =
        ImportChannelCsv(bytes, program.session().language, options, plan);
    if (imported.changedAnything())
        ReplacePlan(program, plan);
    std::function<void()> again;
    if (imported.placedByLocation && imported.leftOut > 0) {
        again = [&program, bytes, base, result = program.session().plan] {
            const ChannelPlan& start =
                program.session().plan == result ? base : program.session().plan;
            ImportList(program, bytes, start, true);
        };
    }
    ShowReport(program, Captions(program).importTitle, imported.report, std::move(again));
}

}  // namespace

void ReplacePlan(Program& program, const ChannelPlan& plan) {
    // One undoable step; the imported plan is not saved anywhere yet.
    program.ReplacePlanUndoable(plan, Captions(program).importTitle);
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
    ImportList(program, list.bytes, session.plan, false);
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
