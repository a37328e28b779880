#include "ui/radio_link.h"

#include <QProgressBar>

#include "link/clone_transfer.h"
#include "link/serial_port.h"
#include "ui/features_dialog.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/qt_dispatcher.h"
#include "ui/qt_scheduler.h"
#include "ui/read_dialog.h"
#include "ui/write_dialog.h"
#include "ui/text/dialog_text.h"

namespace fw {
namespace {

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

// The transfer's view of the windows.
class RadioLink::Host : public TransferHost {
  public:
    Host(Program& program, RadioLink& link) : program_(program), link_(link) {}

    Language CurrentLanguage() const override { return program_.session().language; }
    std::string PortName() const override { return program_.session().settings.PortName(); }
    std::string ReadPassword() const override { return program_.readDialog().password(); }
    std::string WritePassword() const override { return program_.writeDialog().password(); }
    std::string NewPassword() const override { return program_.writeDialog().newPassword(); }
    bool ChangePasswordFlag() const override { return program_.writeDialog().changePasswordFlag(); }

    void SetProgress(TransferDirection dialog, int position, int maximum) override {
        if (TransferDialog* d = Dialog(dialog))
            d->setProgress(position, maximum);
    }
    void SetButtonPressed(TransferDirection button, bool pressed) override {
        if (button == TransferDirection::Read)
            program_.mainWindow().setReadPressed(pressed);
        else if (button == TransferDirection::Write)
            program_.mainWindow().setWritePressed(pressed);
    }
    bool ButtonPressed(TransferDirection button) const override {
        if (button == TransferDirection::Read)
            return program_.mainWindow().readPressed();
        return button == TransferDirection::Write && program_.mainWindow().writePressed();
    }
    void EnableMainWindow(bool enabled) override { program_.mainWindow().setEnabled(enabled); }
    void ApplyEnablingRules() override { program_.currentFeaturesDialog().ApplyEnablingRules(); }

    void CloseTransferDialogs() override {
        program_.readDialog().hide();
        program_.writeDialog().hide();
    }
    void ShowTransferDialog(TransferDirection dialog) override {
        if (TransferDialog* d = Dialog(dialog))
            d->showWithFocus();
    }
    void BringTransferDialogToFront(TransferDirection dialog) override {
        if (TransferDialog* d = Dialog(dialog)) {
            d->raise();
            d->activateWindow();
        }
    }

    // The event loop keeps running while a transfer waits for the radio, so the progress bars
    // repaint without help. Re-entering the loop here would deliver the next chunk in the
    // middle of handling this one.
    void ProcessPendingEvents() override {}

    NoticeButton ShowNotice(const Notice& notice) override {
        QWidget* parent = NoticeParent();
        std::vector<MessageButton> buttons;
        for (NoticeButton b : notice.buttons)
            buttons.push_back(ToMessageButton(b));
        const MessageIcon icon =
            notice.icon == NoticeIcon::Error ? MessageIcon::Error : MessageIcon::Information;
        MessageBoxes& messages = program_.session().messages;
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

    void PlanDecoded() override { program_.refreshFromPlan(); }
    void TransferEnded(TransferOutcome outcome) override { emit link_.transferEnded(outcome); }

  private:
    TransferDialog* Dialog(TransferDirection direction) const {
        switch (direction) {
            case TransferDirection::Read:
                return &program_.readDialog();
            case TransferDirection::Write:
                return &program_.writeDialog();
            case TransferDirection::None:
                break;
        }
        return nullptr;
    }
    // Over the dialog of the running transfer when it shows, else over the main window.
    QWidget* NoticeParent() const {
        for (TransferDialog* d :
             {Dialog(TransferDirection::Read), Dialog(TransferDirection::Write)})
            if (d->isVisible())
                return d;
        return &program_.mainWindow();
    }

    Program& program_;
    RadioLink& link_;
};

RadioLink::RadioLink(Program& program)
    : program_(program),
      dispatcher_(std::make_unique<QtDispatcher>()),
      scheduler_(std::make_unique<QtScheduler>()),
      comm_(std::make_unique<TComm>(*dispatcher_)),
      host_(std::make_unique<Host>(program, *this)) {
    transfer_ =
        std::make_unique<CloneTransfer>(*comm_, *scheduler_, *host_, program.session().plan);
    comm_->OnReceiveData = [this](const std::uint8_t* data, std::size_t count) {
        transfer_->HandleChunk(data, count);
    };
}

RadioLink::~RadioLink() {
    // The port's threads stop before the transfer and the windows they report to go away.
    comm_->OnReceiveData = nullptr;
    comm_->ClosePort();
    transfer_.reset();
    comm_.reset();
}

void RadioLink::start(TransferDirection direction) {
    TransferDialog* dialog = direction == TransferDirection::Read
                                 ? static_cast<TransferDialog*>(&program_.readDialog())
                                 : static_cast<TransferDialog*>(&program_.writeDialog());
    comm_->SetCommName(program_.session().settings.PortName());
    comm_->ClosePort();
    try {
        comm_->OpenPort();
    } catch (const ECommsError&) {
        program_.session().messages.chineseBox(dialog, BoxCaption::Error,
                                               QString::fromUtf8(text::kPortOpenFailed),
                                               MessageIcon::Error, {MessageButton::Ok});
        return;
    }
    dialog->moveFocusOn();
    program_.commitPendingEdits(dialog);
    program_.hideDialogs();
    if (direction == TransferDirection::Read)
        transfer_->StartRead();
    else
        transfer_->StartWrite();
}

void RadioLink::closePort() {
    comm_->ClosePort();
}

}  // namespace fw
