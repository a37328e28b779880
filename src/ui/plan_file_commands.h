#pragma once
// The Open and Save commands of the main window: pending edits committed, the file dialog, the
// plan file read or written, failures shown in the interface language.

namespace fw {

class Program;

void SaveCommand(Program& program);
void OpenCommand(Program& program);

}  // namespace fw
