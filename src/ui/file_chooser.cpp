/*
 * Builds and runs Qt's non-native file dialog for plan files and channel lists, then returns the
 * first selected path. ChoosePlanFile derives the accept mode, file mode, filter, default suffix
 * and overwrite question from the mode. ShowColumnsWhole then sizes the dialog and widens its
 * detail columns before the dialog is shown.
 */
#include "ui/file_chooser.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>
#include <iterator>

namespace fw {
namespace {

// The dialog's starting size. The name column gets a fixed width, and each other column gets
// padding beyond its measured text.
constexpr QSize kDialogSize(760, 440);
constexpr int kNameWidth = 260;
constexpr int kColumnPadding = 24;

// Size, type and date columns wide enough for their texts, not squeezed beside the names.
void ShowColumnsWhole(QFileDialog& dialog) {
    dialog.resize(kDialogSize);
    // The tree view is looked up by its object name inside the non-native dialog. When it is
    // missing or has no model yet, only the dialog size is applied.
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree || !tree->model())
        return;
    QHeaderView* header = tree->header();
    const QFontMetrics metrics = tree->fontMetrics();
    // One sample per column index. Index 0 (names) is empty because that column is set to
    // kNameWidth; the others are texts as wide as a size, a type and a short local date and time.
    const QString samples[] = {
        {},
        QStringLiteral("9999.9 KiB"),
        QStringLiteral("qz File"),
        QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat),
    };
    header->resizeSection(0, kNameWidth);
    // The loop stops at whichever runs out first, header sections or samples, so at most columns 1
    // to 3 are sized.
    for (int i = 1; i < header->count() && i < int(std::size(samples)); ++i) {
        const QString title = tree->model()->headerData(i, Qt::Horizontal).toString();
        const int width = std::max(metrics.horizontalAdvance(samples[i]),
                                   header->fontMetrics().horizontalAdvance(title));
        // A section already wider than its text plus padding keeps its width. For example, a
        // 70-pixel sample under a 40-pixel title asks for 94 pixels.
        header->resizeSection(i, std::max(header->sectionSize(i), width + kColumnPadding));
    }
}

}  // namespace

std::optional<QString> ChoosePlanFile(FileDialogMode mode, const QString& offered,
                                      QWidget* parent) {
    // CSV import and export share the list filter and suffix; Open and Save use plan files.
    const bool list = mode == FileDialogMode::ImportCsv || mode == FileDialogMode::ExportCsv;
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A channel list is another program's file: ask before replacing one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !list);
    dialog.setAcceptMode(mode == FileDialogMode::Save || mode == FileDialogMode::ExportCsv
                             ? QFileDialog::AcceptSave
                             : QFileDialog::AcceptOpen);
    // Only ImportCsv demands an existing file; Open accepts any name here.
    dialog.setFileMode(mode == FileDialogMode::ImportCsv ? QFileDialog::ExistingFile
                                                         : QFileDialog::AnyFile);
    dialog.setNameFilter(list ? QStringLiteral("*.csv") : QStringLiteral("*.qz"));
    dialog.setDefaultSuffix(list ? QStringLiteral("csv") : QStringLiteral("qz"));
    ShowColumnsWhole(dialog);
    // After New the remembered name is a single blank: offer an empty name box instead.
    if (!offered.trimmed().isEmpty())
        dialog.selectFile(offered);
    // Cancel and an accept with no selection both yield nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace fw
