/*
 * Builds the write dialog on TransferDialog, adding a new-password field and a change-password box
 * laid out under the inherited progress bar and password field. changeFlag_ follows the box
 * through its toggled signal, so unticking the box, including from clearOwnFields, also clears the
 * flag. Cancel empties both fields, unticks the box and hides the dialog, and that hide makes the
 * base class emit closed().
 */
#include "ui/write_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialog_frame.h"
#include "ui/password_field.h"
#include "ui/text/dialog_text.h"

namespace fw {
namespace {
// Outer size 317 x 221 less the frame of an ordinary window.
constexpr QSize kClientSize(301, 183);
}  // namespace

WriteDialog::WriteDialog(MessageBoxes& messages, QWidget* parent)
    : TransferDialog(messages, kProgressMaximum, text::kWriteStart, parent) {
    setObjectName("writeDialog");
    setWindowTitle(QString::fromUtf8(text::kWriteTitle));
    // This makes it an ordinary window, the frame that the client size above is reckoned against.
    setWindowFlags(Qt::Window);
    resize(kClientSize);

    newPassword_ = new PasswordField(messages, this);
    newPassword_->setObjectName("newPassword");
    changeBox_ = new QCheckBox(this);
    changeBox_->setObjectName("changePassword");
    changeBox_->setToolTip(QString::fromUtf8(text::kChangePasswordTip));
    connect(changeBox_, &QCheckBox::toggled, this, [this](bool ticked) { changeFlag_ = ticked; });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(progress_);

    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(8);
    fields->addWidget(new QLabel(QString::fromUtf8(text::kPasswordLabel), this), 0, 1,
                      Qt::AlignRight);
    fields->addWidget(password_, 0, 2);
    fields->addWidget(new QLabel(QString::fromUtf8(text::kNewPasswordLabel), this), 1, 1,
                      Qt::AlignRight);
    fields->addWidget(newPassword_, 1, 2);
    fields->addWidget(changeBox_, 1, 3);
    password_->setFixedWidth(150);
    newPassword_->setFixedWidth(150);
    // Columns 0 and 4 take all the spare width, so the labels in column 1, the fields in column 2
    // and the box in column 3 stay centred as one block.
    fields->setColumnStretch(0, 1);
    fields->setColumnStretch(4, 1);
    fields->setColumnMinimumWidth(3, 20);
    layout->addLayout(fields);
    layout->addStretch();

    layout->addLayout(makeButtonRow());

    // The tab chain follows the layout from top to bottom and ends at cancel.
    setTabOrder(progress_, password_);
    setTabOrder(password_, newPassword_);
    setTabOrder(newPassword_, changeBox_);
    setTabOrder(changeBox_, start_);
    setTabOrder(start_, cancel_);
    connect(cancel_, &QPushButton::clicked, this, &WriteDialog::cancel);
}

std::string WriteDialog::newPassword() const {
    return newPassword_->password();
}

void WriteDialog::clearOwnFields() {
    newPassword_->clear();
    changeBox_->setChecked(false);
}

void WriteDialog::cancel() {
    changeFlag_ = false;
    password_->clear();
    clearOwnFields();
    hide();
}

}  // namespace fw
