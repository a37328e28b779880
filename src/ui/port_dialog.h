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

    // Where the serial devices are listed; tests point it at a folder of their own.
    void setSysRoot(std::string root) { sysRoot_ = std::move(root); }

    // Rebuilds the list, preselects, sets the texts and shows the dialog modally at +200,+200
    // of `owner`.
    void openFor(const QWidget* owner);

    QComboBox* portBox() const { return portBox_; }
    QLabel* label() const { return label_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

  private:
    void rebuildList();
    void preselect();
    void confirm();

    Session& session_;
    std::string sysRoot_;
    QLabel* label_;
    QComboBox* portBox_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace fw
