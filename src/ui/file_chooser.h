#pragma once
// The open and save dialogs of channel plan files, behind a function so that tests can answer
// them without a modal dialog.

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace fw {

// ImportCsv and ExportCsv choose channel lists (*.csv) instead of plan files.
enum class FileDialogMode { Open, Save, ImportCsv, ExportCsv };

// Returns the chosen path, or nullopt when the user cancelled. `offered` is the file name the
// dialog proposes.
using FileChooser =
    std::function<std::optional<QString>(FileDialogMode mode, const QString& offered, QWidget*)>;

// The standard file dialog (Qt's own, so it looks and behaves the same everywhere): filter *.qz,
// "qz" added to a name typed without an extension, no question before overwriting, and the
// chosen file need not exist.
std::optional<QString> ChoosePlanFile(FileDialogMode mode, const QString& offered, QWidget* parent);

}  // namespace fw
