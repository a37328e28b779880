#include "ui/file_chooser.h"

#include <QFileDialog>

namespace fw {

std::optional<QString> ChoosePlanFile(FileDialogMode mode, const QString& offered,
                                      QWidget* parent) {
    const bool list = mode == FileDialogMode::ImportCsv || mode == FileDialogMode::ExportCsv;
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // A channel list is another program's file: ask before replacing one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !list);
    dialog.setAcceptMode(mode == FileDialogMode::Save || mode == FileDialogMode::ExportCsv
                             ? QFileDialog::AcceptSave
                             : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode == FileDialogMode::ImportCsv ? QFileDialog::ExistingFile
                                                         : QFileDialog::AnyFile);
    dialog.setNameFilter(list ? QStringLiteral("*.csv") : QStringLiteral("*.qz"));
    dialog.setDefaultSuffix(list ? QStringLiteral("csv") : QStringLiteral("qz"));
    // After New the remembered name is a single blank: offer an empty name box instead.
    if (!offered.trimmed().isEmpty())
        dialog.selectFile(offered);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace fw
