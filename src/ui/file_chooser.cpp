#include "ui/file_chooser.h"

#include <QFileDialog>

namespace fw {

std::optional<QString> ChoosePlanFile(FileDialogMode mode, const QString& offered,
                                      QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(mode == FileDialogMode::Save ? QFileDialog::AcceptSave
                                                      : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("*.qz"));
    dialog.setDefaultSuffix(QStringLiteral("qz"));
    // After New the remembered name is a single blank: offer an empty name box instead.
    if (!offered.trimmed().isEmpty())
        dialog.selectFile(offered);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace fw
