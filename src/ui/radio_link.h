#pragma once
// The radio link of the window program: the one serial port (Comm1) and the one clone transfer,
// run on the Qt event loop. The read and write dialogs start transfers here; the transfer's
// state stays in the CloneTransfer, and the link mirrors it in the windows (progress, pressed
// toolbar buttons, enabling, messages) through the plan windows and the two dialogs.

#include <QObject>
#include <memory>

#include "link/transfer_host.h"

namespace fw {

class CloneTransfer;
class PlanWindows;
class ReadDialog;
struct Session;
class WriteDialog;
class QtDispatcher;
class QtScheduler;
class TComm;
class TransferDialog;

class RadioLink : public QObject {
    Q_OBJECT
  public:
    RadioLink(Session& session, PlanWindows& windows, ReadDialog& readDialog,
              WriteDialog& writeDialog);
    ~RadioLink() override;

    TComm& comm() { return *comm_; }
    CloneTransfer& transfer() { return *transfer_; }

    // The start button of the read or write dialog.
    void start(TransferDirection direction);
    // A transfer dialog was closed: the port closes, the transfer is left to its supervision.
    void closePort();

  signals:
    void transferEnded(fw::TransferOutcome outcome);

  private:
    class Host;
    TransferDialog& dialog(TransferDirection direction);

    Session& session_;
    PlanWindows& windows_;
    ReadDialog& readDialog_;
    WriteDialog& writeDialog_;
    std::unique_ptr<QtDispatcher> dispatcher_;
    std::unique_ptr<QtScheduler> scheduler_;
    std::unique_ptr<TComm> comm_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<CloneTransfer> transfer_;
};

}  // namespace fw
