/*
 * Owns the serial port, its dispatcher and scheduler, and the clone transfer, and gives the
 * transfer a Host that turns its calls into window actions. A start from a dialog opens the port,
 * commits edits and hides the plan dialogs, then hands control to the CloneTransfer. Received
 * bytes and line faults reach the transfer through TComm callbacks. What it reports comes back
 * through Host. The dispatcher and scheduler are built before the port and transfer that use them,
 * and the destructor takes the port and transfer down first.
 */
#include "ui/radio_link.h"

#include <QProgressBar>

#include "link/clone_transfer.h"
#include "link/serial_port.h"
#include "ui/features_dialog.h"
#include "ui/main_window.h"
#include "ui/plan_windows.h"
#include "ui/port_trouble.h"
#include "ui/qt_dispatcher.h"
#include "ui/qt_scheduler.h"
#include "ui/read_dialog.h"
#include "ui/session.h"
#include "ui/write_dialog.h"
#include "ui/text/dialog_text.h"

namespace fw {
namespace {

// An enum value outside the switch falls back to Ok.
MessageButton ToMessageButton(NoticeButton b) {
    switch (b) {
        case NoticeButton::Ok:
            return MessageButton::Ok;
        case NoticeButton::Retry:
            return MessageButton::Retry;
        case NoticeButton::Cancel:
            return MessageButton::Cancel;
    }
    return MessageButton::Ok;
}

// Any button other than Retry or Ok, including a dismissed box, counts as Cancel.
NoticeButton ToNoticeButton(MessageButton b) {
    switch (b) {
        case MessageButton::Retry:
            return NoticeButton::Retry;
        case MessageButton::Ok:
            return NoticeButton::Ok;
        default:
            return NoticeButton::Cancel;
    }
}

}  // namespace

// The transfer's view of the windows: it mirrors what the transfer tells and answers what it
// asks from the dialogs' fields and the message boxes.
class RadioLink::Host : public TransferHost {
  public:
    explicit Host(RadioLink& link) : link_(link) {}

    Language CurrentLanguage() const override { return link_.session_.language; }
    std::string PortName() const override { return link_.session_.settings.PortName(); }
    TransferPasswords Passwords(TransferDirection dialog) const override {
        // A read carries only the password: no new password, and the change flag is false.
        if (dialog == TransferDirection::Read)
            return {link_.readDialog_.password(), {}, false};
        const WriteDialog& write = link_.writeDialog_;
        return {write.password(), write.newPassword(), write.changePasswordFlag()};
    }
    NoticeButton Ask(const Notice& prompt) override { return Show(prompt); }

    void ShowProgress(TransferDirection dialog, int position, int maximum) override {
        if (TransferDialog* d = Dialog(dialog))
            d->setProgress(position, maximum);
    }
    // With no transfer running, both toolbar buttons are released.
    void ShowRunning(TransferDirection running) override {
        link_.windows_.mainWindow().setReadPressed(running == TransferDirection::Read);
        link_.windows_.mainWindow().setWritePressed(running == TransferDirection::Write);
    }
    void EnableMainWindow(bool enabled) override {
        link_.windows_.mainWindow().setEnabled(enabled);
    }
    void ApplyEnablingRules() override {
        link_.windows_.featuresDialog(link_.session_.language).ApplyEnablingRules();
    }

    // Both dialogs are hidden first, so at most one shows afterwards. None leaves both hidden.
    void ReturnToDialog(TransferDirection dialog) override {
        link_.readDialog_.hide();
        link_.writeDialog_.hide();
        if (TransferDialog* d = Dialog(dialog))
            d->showWithFocus();
    }
    void BringTransferDialogToFront(TransferDirection dialog) override {
        if (TransferDialog* d = Dialog(dialog)) {
            d->raise();
            d->activateWindow();
        }
    }
    void ShowMessage(const Notice& notice) override { Show(notice); }

    void PlanDecoded() override { link_.windows_.refreshFromPlan(); }
    // RadioSafety listens to this signal to keep images and to finish a verify.
    void TransferEnded(TransferOutcome outcome) override { emit link_.transferEnded(outcome); }

  private:
    // English notices use the English dialog, with no caption. Other notices use a request with
    // the notice's caption. Escape picks Cancel when there is more than one button, for example
    // Retry and Cancel, and picks Ok for Ok alone.
    NoticeButton Show(const Notice& notice) {
        QWidget* parent = NoticeParent();
        std::vector<MessageButton> buttons;
        for (NoticeButton b : notice.buttons)
            buttons.push_back(ToMessageButton(b));
        const MessageIcon icon =
            notice.icon == NoticeIcon::Error ? MessageIcon::Error : MessageIcon::Information;
        MessageBoxes& messages = link_.session_.messages;
        const QString text = QString::fromStdString(notice.text);
        if (notice.language == Language::English)
            return ToNoticeButton(messages.englishDialog(parent, icon, text, buttons));
        MessageRequest request;
        request.caption = QString::fromStdString(notice.caption);
        request.text = text;
        request.icon = icon;
        request.buttons = buttons;
        request.escapeButton = buttons.size() > 1 ? MessageButton::Cancel : MessageButton::Ok;
        return ToNoticeButton(messages.show(parent, request));
    }
    // None maps to no dialog, which callers check before use.
    TransferDialog* Dialog(TransferDirection direction) const {
        return direction == TransferDirection::None ? nullptr : &link_.dialog(direction);
    }
    // Over the dialog of the running transfer when it shows, else over the main window.
    QWidget* NoticeParent() const {
        // The read dialog is checked before the write dialog.
        for (TransferDialog* d :
             {Dialog(TransferDirection::Read), Dialog(TransferDirection::Write)})
            if (d->isVisible())
                return d;
        return &link_.windows_.mainWindow();
    }

    RadioLink& link_;
};

RadioLink::RadioLink(Session& session, PlanWindows& windows, ReadDialog& readDialog,
                     WriteDialog& writeDialog)
    : session_(session),
      windows_(windows),
      readDialog_(readDialog),
      writeDialog_(writeDialog),
      dispatcher_(std::make_unique<QtDispatcher>()),
      scheduler_(std::make_unique<QtScheduler>()),
      comm_(std::make_unique<TComm>(*dispatcher_)),
      host_(std::make_unique<Host>(*this)) {
    // The transfer is built once the port, scheduler and Host exist. The callbacks below are set
    // afterwards, so they never see a null transfer_.
    transfer_ = std::make_unique<CloneTransfer>(*comm_, *scheduler_, *host_, session.plan);
    comm_->OnReceiveData = [this](const std::uint8_t* data, std::size_t count) {
        transfer_->HandleChunk(data, count);
    };
    comm_->OnRequestHangup = [this] { transfer_->HandleLineFault(); };
}

// With the callbacks cleared first, nothing that still arrives can call into transfer_ after it is
// reset. transfer_ goes before comm_, on which it was built.
RadioLink::~RadioLink() {
    // The port's threads stop before the transfer and the windows they report to go away.
    comm_->OnReceiveData = nullptr;
    comm_->OnRequestHangup = nullptr;
    comm_->ClosePort();
    transfer_.reset();
    comm_.reset();
}

void RadioLink::start(TransferDirection direction) {
    TransferDialog* dialog = &this->dialog(direction);
    // The name is read again at each start, so a changed port setting takes effect. The port is
    // closed before opening, so one left open by an earlier transfer is reopened.
    comm_->SetCommName(session_.settings.PortName());
    comm_->ClosePort();
    try {
        comm_->OpenPort();
    } catch (const ECommsError&) {
        session_.messages.chineseBox(dialog, BoxCaption::Error, PortOpenFailureText(session_),
                                     MessageIcon::Error, {MessageButton::Ok});
        return;
    }
    // Edits are taken first from the dialog, then from every showing window, and only then are the
    // dialogs hidden and the transfer started.
    dialog->moveFocusOn();
    windows_.commitPendingEdits(dialog);
    windows_.hideDialogs();
    if (direction == TransferDirection::Read)
        transfer_->StartRead();
    else
        transfer_->StartWrite();
}

// Any direction other than Read, None included, gives the write dialog.
TransferDialog& RadioLink::dialog(TransferDirection direction) {
    if (direction == TransferDirection::Read)
        return readDialog_;
    return writeDialog_;
}

void RadioLink::closePort() {
    comm_->ClosePort();
}

}  // namespace fw
