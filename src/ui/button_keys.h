#pragma once
// Enter on a focused push button presses it, as Space does, in every window of the program.
// The dialogs' buttons are not auto-default (Enter in a field moves the focus on and never
// presses a button by itself), so Qt would otherwise ignore Enter on them. A control reached by
// Enter shows its keyboard focus as one reached by Tab does.

class QObject;

namespace fw {

// Installs the rule for the whole application, for as long as `owner` lives.
void InstallButtonKeys(QObject* owner);

}  // namespace fw
