#pragma once
// The Open and Save commands of the main window: pending edits committed, the file dialog, the
// plan file read or written, failures shown in the interface language.

#include "ui/file_chooser.h"

namespace fw {

class PlanWindows;
struct Session;

void SaveCommand(Session& session, PlanWindows& windows, const FileChooser& choose);
void OpenCommand(Session& session, PlanWindows& windows, const FileChooser& choose);

}  // namespace fw
