/*
 * Builds the read dialog as a fixed 310 by 164 tool window: the progress bar from TransferDialog
 * on top, the password field centred with its label below it, then the shared button row. The base
 * class is given the progress maximum of 16 and the read start caption. Cancel only hides the
 * dialog, so the same object can be shown again.
 */
#include "ui/read_dialog.h"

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

ReadDialog::ReadDialog(MessageBoxes& messages, QWidget* parent)
    : TransferDialog(messages, kProgressMaximum, text::kReadStart, parent) {
    setObjectName("readDialog");
    setWindowTitle(QString::fromUtf8(text::kReadTitle));
    MakeToolWindow(this);
    setFixedSize(310, 164);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(14);
    layout->addWidget(progress_);

    auto* fields = new QHBoxLayout;
    auto* label = new QLabel(QString::fromUtf8(text::kPasswordLabel), this);
    label->setBuddy(password_);
    password_->setFixedWidth(150);
    fields->addStretch();
    fields->addWidget(label);
    fields->addWidget(password_);
    fields->addStretch();
    layout->addLayout(fields);
    layout->addStretch();

    layout->addLayout(makeButtonRow());

    // Each call puts the second widget right after the first, so Tab runs progress bar, password,
    // Start, then Cancel.
    setTabOrder(progress_, password_);
    setTabOrder(password_, start_);
    setTabOrder(start_, cancel_);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::hide);
}

}  // namespace fw
