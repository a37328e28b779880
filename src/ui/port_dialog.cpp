/*
 * Builds a port chooser whose controls are created on first show or first accessor call: an
 * editable combo box, a label, and OK and Cancel buttons. Each openFor lists the serial devices
 * again, adds descriptions and stable by-id names when reading the session's machine, and
 * preselects the stored port. It then sets the texts in the session's language and shows the
 * dialog application-modal without blocking. OK trims the box text, hands it to the settings
 * store, reports each message the store returns and closes the dialog as accepted.
 */
#include "ui/port_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <array>

#include "doctor/serial_doctor.h"
#include "link/serial_devices.h"
#include "ui/dialog_frame.h"
#include "ui/session.h"
#include "ui/text/dialog_text.h"

namespace fw {
namespace {

using text::DialogTexts;
constexpr const auto& kTexts = text::kPortDialog;

constexpr QPoint kOffsetFromOwner(200, 200);

// "same in any USB socket", by LanguageIndex: said of a /dev/serial/by-id name.
constexpr std::array<const char*, 2> kStableName = {"换 USB 口也不变", "same name in any USB socket"};

// A path "/dev/ttyUSB0" with description "CH340" shows as "/dev/ttyUSB0 — CH340"; with no
// description, just the path.
QString ShownText(const QString& path, const QString& description) {
    return description.isEmpty() ? path : path + QStringLiteral(" — ") + description;
}

// The drop-down list shows what each device is beside its path; the box itself keeps the path.
class DescribedItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the list's painting gets the description; the item text, and so the box's edit text
        // and currentText, stay the bare path.
        option->text = ShownText(option->text, index.data(PortDialog::kDescriptionRole).toString());
    }
};

}  // namespace

PortDialog::PortDialog(Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName("portDialog");
    MakeToolWindow(this);
    // The dialog is not kept above other windows, whatever MakeToolWindow set.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setFixedSize(238, 111);
}

void PortDialog::ensureBuilt() {
    // All controls are made together, so a non-null label_ means the others exist too.
    if (label_)
        return;
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_->setGeometry(12, 24, 96, 22);
    portBox_ = new QComboBox(this);
    portBox_->setObjectName("portBox");
    portBox_->setEditable(true);
    // Typed text stays in the edit field and never becomes a list item.
    portBox_->setInsertPolicy(QComboBox::NoInsert);
    portBox_->setGeometry(116, 24, 100, 22);
    // The box is narrow; its drop-down list is as wide as its longest path.
    portBox_->view()->setTextElideMode(Qt::ElideNone);
    portBox_->setItemDelegate(new DescribedItemDelegate(portBox_));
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
    // Every way of showing, whether show(), exec() or setVisible, builds the controls first.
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
    // show() returns at once; the choice finishes later through confirm or reject.
    show();
    raise();
    activateWindow();
    ok_->setFocus(Qt::OtherFocusReason);
}

void PortDialog::rebuildList() {
    // A list that cannot be read keeps the items of the previous opening.
    const bool machine = sysRoot_.empty();
    const auto devices = ListSerialDevices(
        machine ? doctor::UnderRoot(session_.machineRoot, kSysClassTty) : sysRoot_);
    if (!devices)
        return;
    // clear() also empties the edit text, so a hand-typed path is kept and put back when no device
    // is listed.
    const QString typed = portBox_->currentText();
    portBox_->clear();
    for (const std::string& name : *devices)
        portBox_->addItem(QString::fromStdString(name));
    if (devices->empty())
        portBox_->setEditText(typed);
    if (machine)
        describeItems();
    // The list is as wide as the box or the widest shown text plus 24 pixels: a 180-pixel text in
    // the 100-pixel box makes the list 204 wide.
    const QFontMetrics metrics(portBox_->font());
    int widest = portBox_->width();
    for (int i = 0; i < portBox_->count(); ++i) {
        const QString shown = ShownText(portBox_->itemText(i),
                                        portBox_->itemData(i, kDescriptionRole).toString());
        widest = std::max(widest, metrics.horizontalAdvance(shown) + 24);
    }
    portBox_->view()->setMinimumWidth(widest);
}

void PortDialog::describeItems() {
    const Language language = session_.language;
    QStringList stableNames;
    for (const doctor::SerialDevice& device : doctor::InspectSerialDevices(session_.machineRoot)) {
        // A device not found in the list (-1) gets no description, but its stable name is still
        // added.
        const int at = portBox_->findText(QString::fromStdString(device.path));
        const QString description =
            QString::fromStdString(doctor::DescribeDevice(device, language));
        if (at >= 0)
            portBox_->setItemData(at, description, kDescriptionRole);
        // The stable name follows the sorted paths, which it stands for.
        if (!device.byId.empty()) {
            portBox_->addItem(QString::fromStdString(device.byId));
            // The stable name's description names the path it points to, joined with a full-width
            // comma in Chinese.
            portBox_->setItemData(portBox_->count() - 1,
                                  QString::fromStdString(device.path) +
                                      (language == Language::Chinese ? QStringLiteral("，")
                                                                     : QStringLiteral(", ")) +
                                      QString::fromUtf8(kStableName[LanguageIndex(language)]),
                                  kDescriptionRole);
        }
    }
}

void PortDialog::preselect() {
    if (portBox_->count() == 0)
        return;
    // Compared trimmed, so a stored name with stray spaces still finds its item.
    const QString current = QString::fromStdString(session_.settings.PortName()).trimmed();
    for (int i = 0; i < portBox_->count(); ++i) {
        if (portBox_->itemText(i).trimmed() == current) {
            portBox_->setCurrentIndex(i);
            // The edit field then shows the stored name exactly as saved.
            portBox_->setEditText(QString::fromStdString(session_.settings.PortName()));
            return;
        }
    }
    // No match: the first device is offered, and its path replaces the edit text.
    portBox_->setCurrentIndex(0);
}

void PortDialog::confirm() {
    const std::string name = portBox_->currentText().trimmed().toStdString();
    // SavePortName returns messages to show; each gets its own report box, and the dialog is
    // accepted either way.
    for (const std::string& message : session_.settings.SavePortName(name))
        session_.messages.report(this, session_.applicationTitle, QString::fromStdString(message));
    accept();
}

}  // namespace fw
