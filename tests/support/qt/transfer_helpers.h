#pragma once
// Helpers for driving the read and write dialogs against the radio simulator.

#include <QString>
#include <string>

#include "link/transfer_host.h"

namespace fw {
class Program;
class TransferDialog;
}  // namespace fw

namespace fw::test {

// Points the program's port at `path` as the port dialog would.
void UsePort(Program& program, const std::string& path);

// Types `password` into the dialog's password field and presses its start button; waits until
// the transfer ends (or `timeoutMs` passes). Returns whether it ended.
bool RunTransfer(Program& program, TransferDialog& dialog, const QString& password,
                 TransferOutcome* outcome = nullptr, int timeoutMs = 20000);

}  // namespace fw::test
