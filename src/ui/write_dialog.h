#pragma once
// The write dialog ("向对讲机写入数据"): the radio's password, a new password that is sent only
// while the change-password box is ticked, and the start of a write.

#include "ui/transfer_dialog.h"

class QCheckBox;

namespace fw {

class WriteDialog : public TransferDialog {
    Q_OBJECT
  public:
    static constexpr int kProgressMaximum = 50;

    explicit WriteDialog(MessageBoxes& messages, QWidget* parent = nullptr);

    PasswordField* newPasswordField() const { return newPassword_; }
    QCheckBox* changePasswordBox() const { return changeBox_; }
    std::string newPassword() const;
    // True while the change-password box is ticked.
    bool changePasswordFlag() const { return changeFlag_; }

  protected:
    void clearOwnFields() override;

  private:
    void cancel();

    PasswordField* newPassword_;
    QCheckBox* changeBox_;
    bool changeFlag_ = false;
};

}  // namespace fw
