#include "ui/port_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>

#include "link/serial_devices.h"
#include "ui/dialog_frame.h"
#include "ui/session.h"
#include "ui/text/dialog_text.h"

namespace fw {
namespace {

using text::DialogTexts;
constexpr const auto& kTexts = text::kPortDialog;

constexpr QPoint kOffsetFromOwner(200, 200);

}  // namespace

PortDialog::PortDialog(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), sysRoot_(kSysClassTty) {
    setObjectName("portDialog");
    MakeToolWindow(this);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setFixedSize(238, 111);
}

void PortDialog::ensureBuilt() {
    if (label_)
        return;
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_->setGeometry(12, 24, 96, 22);
    portBox_ = new QComboBox(this);
    portBox_->setObjectName("portBox");
    portBox_->setEditable(true);
    portBox_->setInsertPolicy(QComboBox::NoInsert);
    portBox_->setGeometry(116, 24, 100, 22);
    // The box is narrow; its drop-down list is as wide as its longest path.
    portBox_->view()->setTextElideMode(Qt::ElideNone);
    ok_ = new QPushButton(this);
    ok_->setObjectName("ok");
    ok_->setGeometry(36, 68, 75, 25);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("cancel");
    cancel_->setGeometry(127, 68, 75, 25);
    ok_->setDefault(true);

    setTabOrder(ok_, cancel_);
    setTabOrder(cancel_, portBox_);
    connect(ok_, &QPushButton::clicked, this, &PortDialog::confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void PortDialog::setVisible(bool visible) {
    if (visible)
        ensureBuilt();
    QDialog::setVisible(visible);
}

QComboBox* PortDialog::portBox() {
    ensureBuilt();
    return portBox_;
}

QLabel* PortDialog::label() {
    ensureBuilt();
    return label_;
}

QPushButton* PortDialog::okButton() {
    ensureBuilt();
    return ok_;
}

QPushButton* PortDialog::cancelButton() {
    ensureBuilt();
    return cancel_;
}

void PortDialog::openFor(const QWidget* owner) {
    ensureBuilt();
    rebuildList();
    preselect();
    const DialogTexts& t = kTexts[LanguageIndex(session_.language)];
    setWindowTitle(QString::fromUtf8(t.caption));
    label_->setText(QString::fromUtf8(t.label));
    ok_->setText(QString::fromUtf8(t.ok));
    cancel_->setText(QString::fromUtf8(t.cancel));
    if (owner)
        move(owner->frameGeometry().topLeft() + kOffsetFromOwner);
    // Modal without a nested event loop: the rest of the program waits until it is closed.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    ok_->setFocus(Qt::OtherFocusReason);
}

void PortDialog::rebuildList() {
    // A list that cannot be read keeps the items of the previous opening.
    const auto devices = ListSerialDevices(sysRoot_);
    if (!devices)
        return;
    const QString typed = portBox_->currentText();
    portBox_->clear();
    for (const std::string& name : *devices)
        portBox_->addItem(QString::fromStdString(name));
    if (devices->empty())
        portBox_->setEditText(typed);
    const QFontMetrics metrics(portBox_->font());
    int widest = portBox_->width();
    for (const std::string& name : *devices)
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(name)) + 24);
    portBox_->view()->setMinimumWidth(widest);
}

void PortDialog::preselect() {
    if (portBox_->count() == 0)
        return;
    const QString current = QString::fromStdString(session_.settings.PortName()).trimmed();
    for (int i = 0; i < portBox_->count(); ++i) {
        if (portBox_->itemText(i).trimmed() == current) {
            portBox_->setCurrentIndex(i);
            portBox_->setEditText(QString::fromStdString(session_.settings.PortName()));
            return;
        }
    }
    portBox_->setCurrentIndex(0);
}

void PortDialog::confirm() {
    const std::string name = portBox_->currentText().trimmed().toStdString();
    for (const std::string& message : session_.settings.SavePortName(name))
        session_.messages.report(this, session_.applicationTitle, QString::fromStdString(message));
    accept();
}

}  // namespace fw
