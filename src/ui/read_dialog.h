#pragma once
// The read dialog ("从对讲机读取数据"): the radio's password and the start of a read.

#include "ui/transfer_dialog.h"

namespace fw {

class ReadDialog : public TransferDialog {
    Q_OBJECT
  public:
    static constexpr int kProgressMaximum = 16;

    explicit ReadDialog(MessageBoxes& messages, QWidget* parent = nullptr);
};

}  // namespace fw
