#pragma once
// The port selection dialog: the serial devices the system lists, the port in use preselected,
// any path typed by hand (a radio simulator's pseudo-terminal, say). OK stores the choice in the
// settings store; the port itself opens at the next transfer.

#include <QDialog>
#include <string>

#include "model/language.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace fw {

struct Session;

class PortDialog : public QDialog {
    Q_OBJECT
  public:
    PortDialog(Session& session, QWidget* parent = nullptr);

    // Where the serial devices are listed; tests point it at a folder of their own. Unset, the
    // list comes from the session's machine root, with what each device is and its stable name.
    void setSysRoot(std::string root) { sysRoot_ = std::move(root); }

    // The text of an item's description role: "CH340 USB serial (1a86:7523)".
    static constexpr int kDescriptionRole = Qt::UserRole + 1;

    // Rebuilds the list, preselects, sets the texts and shows the dialog modally at +200,+200
    // of `owner`.
    void openFor(const QWidget* owner);

    QComboBox* portBox();
    QLabel* label();
    QPushButton* okButton();
    QPushButton* cancelButton();

    void setVisible(bool visible) override;

  private:
    // The controls are made when the dialog is first opened or asked for.
    void ensureBuilt();
    void rebuildList();
    void describeItems();
    void preselect();
    void confirm();

    Session& session_;
    std::string sysRoot_;
    QLabel* label_ = nullptr;
    QComboBox* portBox_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace fw
