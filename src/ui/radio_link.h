#pragma once
// The radio link of the window program: the one serial port (Comm1) and the one clone transfer,
// run on the Qt event loop. The read and write dialogs start transfers here; the transfer
// talks back to the windows through the Program (progress, pressed buttons, messages).

#include <QObject>
#include <memory>

#include "link/transfer_host.h"

namespace fw {

class CloneTransfer;
class Program;
class QtDispatcher;
class QtScheduler;
class TComm;
class TransferDialog;

class RadioLink : public QObject {
    Q_OBJECT
  public:
    explicit RadioLink(Program& program);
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
    Program& program_;
    std::unique_ptr<QtDispatcher> dispatcher_;
    std::unique_ptr<QtScheduler> scheduler_;
    std::unique_ptr<TComm> comm_;
    std::unique_ptr<Host> host_;
    std::unique_ptr<CloneTransfer> transfer_;
};

}  // namespace fw
