#pragma once
// A password field of the read and write dialogs: input shown as *, only the radio's password
// characters (0-9, A, H, N, U, W; lower case entered as upper case), Enter moves the focus on,
// and more than six characters empties the field after a message.

#include <QLineEdit>
#include <string>

namespace fw {

class MessageBoxes;

class PasswordField : public QLineEdit {
    Q_OBJECT
  public:
    static constexpr int kMaxLength = 6;

    PasswordField(MessageBoxes& messages, QWidget* parent = nullptr);

    // The character codes to send.
    std::string password() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void checkLength();

    MessageBoxes& messages_;
};

}  // namespace fw
