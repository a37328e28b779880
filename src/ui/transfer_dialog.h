#pragma once
// What the read and write dialogs share: a progress bar across the top, password fields, a
// start and a cancel button. Their texts are Chinese in both interface languages. Hiding a
// dialog (cancel, close box, a failed transfer) emits closed(), on which the port is closed.

#include <QDialog>
#include <string>

class QHBoxLayout;
class QProgressBar;
class QPushButton;

namespace fw {

class MessageBoxes;
class PasswordField;

class TransferDialog : public QDialog {
    Q_OBJECT
  public:
    QProgressBar* progressBar() const { return progress_; }
    PasswordField* passwordField() const { return password_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* cancelButton() const { return cancel_; }

    void setProgress(int position, int maximum);
    std::string password() const;

    // The toolbar button or menu item: progress back to 0, fields emptied, shown over `owner`
    // with the focus in the password field.
    void openFresh(const QWidget* owner);
    // Shows the dialog as it is and puts the focus into the password field.
    void showWithFocus();
    // Moves the focus one control forward, as Tab does.
    void moveFocusOn() { focusNextChild(); }

  signals:
    void startRequested();
    void closed();

  protected:
    TransferDialog(MessageBoxes& messages, int progressMaximum, const char* startCaption,
                   QWidget* parent);
    void hideEvent(QHideEvent* event) override;
    // Empties the fields a dialog adds beside the password; openFresh calls it before showing.
    virtual void clearOwnFields() {}
    // The start and cancel buttons centred side by side, the bottom row of both dialogs.
    QHBoxLayout* makeButtonRow();

    MessageBoxes& messages_;
    QProgressBar* progress_;
    PasswordField* password_;
    QPushButton* start_;
    QPushButton* cancel_;
    int progressMaximum_;
};

}  // namespace fw
