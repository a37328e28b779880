/*
 * Builds the parts that the read and write dialogs share but lays none of them out; a subclass
 * places them and takes the bottom row from makeButtonRow. A click on the start button is
 * forwarded as startRequested, while the cancel button is left for the subclass to connect.
 * openFresh resets the progress to the maximum given at construction, empties the password, and
 * calls the clearOwnFields hook before showing.
 */
#include "ui/transfer_dialog.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QProgressBar>
#include <QPushButton>

#include "ui/dialog_frame.h"
#include "ui/password_field.h"
#include "ui/text/dialog_text.h"

namespace fw {

TransferDialog::TransferDialog(MessageBoxes& messages, int progressMaximum,
                               const char* startCaption, QWidget* parent)
    : QDialog(parent), messages_(messages), progressMaximum_(progressMaximum) {
    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress");
    progress_->setRange(0, progressMaximum);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    password_ = new PasswordField(messages, this);
    password_->setObjectName("password");
    start_ = new QPushButton(QString::fromUtf8(startCaption), this);
    start_->setObjectName("start");
    cancel_ = new QPushButton(QString::fromUtf8(text::kCancel), this);
    cancel_->setObjectName("cancel");
    // Enter in a field moves the focus on; it never presses a button by itself.
    for (QPushButton* button : {start_, cancel_}) {
        button->setAutoDefault(false);
        button->setFixedSize(75, 25);
    }
    connect(start_, &QPushButton::clicked, this, &TransferDialog::startRequested);
}

void TransferDialog::setProgress(int position, int maximum) {
    // The range is set first because QProgressBar ignores a value outside its current range. With
    // a range of 0 to 50, setProgress(80, 100) would otherwise keep the old value.
    progress_->setRange(0, maximum);
    progress_->setValue(position);
}

std::string TransferDialog::password() const {
    return password_->password();
}

void TransferDialog::openFresh(const QWidget* owner) {
    setProgress(0, progressMaximum_);
    password_->clear();
    clearOwnFields();
    ShowCentredOver(this, owner);
    password_->setFocus(Qt::OtherFocusReason);
}

void TransferDialog::showWithFocus() {
    show();
    // Unlike openFresh, this resets nothing. raise and activateWindow bring an already open dialog
    // to the front and give it the keyboard.
    raise();
    activateWindow();
    password_->setFocus(Qt::OtherFocusReason);
}

QHBoxLayout* TransferDialog::makeButtonRow() {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start_);
    buttons->addSpacing(24);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    return buttons;
}

void TransferDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A minimised window is not closed.
    if (!event->spontaneous())
        emit closed();
}

}  // namespace fw
