#pragma once
// A list field whose displayed text is the value. Items are plan texts (GBK); the user picks one,
// and the program may put any text in, which then shows as an extra item until another is picked.

#include <QComboBox>
#include <string>
#include <vector>

namespace fw {

class PickList : public QComboBox {
    Q_OBJECT
  public:
    explicit PickList(QWidget* parent = nullptr);

    void setItems(const std::vector<std::string>& items);
    // Shows `value`; a value outside the items is shown as an extra item.
    void setValue(const std::string& value);
    // The value shown, as the exact bytes it was given or picked.
    std::string value() const;
    // The items, without an extra item.
    std::vector<std::string> items() const;

  signals:
    // The user picked an item (never emitted by setValue or setItems).
    void picked(const std::string& value);

  private:
    void dropForeignItem();
    int foreignIndex_ = -1;
};

}  // namespace fw
