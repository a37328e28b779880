/*
 * Keeps each item's exact bytes in its data role and a display form as its text, so lookups and
 * results compare bytes, not shown text. At most one extra item, tracked by foreignIndex_ (-1 when
 * none), is appended last by setValue for a value outside the list. It is dropped when the user
 * picks another item or setValue runs again, and items() leaves it out. Program changes run with
 * signals blocked, so only a user's pick emits picked.
 */
#include "ui/pick_list.h"

#include "ui/gbk_text.h"

namespace fw {

namespace {
QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}
}  // namespace

PickList::PickList(QWidget* parent) : QComboBox(parent) {
    setMaxVisibleItems(12);
    connect(this, &QComboBox::activated, this, [this](int index) {
        // Read before the extra item is removed; the extra item is last, so removing it leaves the
        // chosen index unchanged.
        const std::string chosen = itemData(index).toByteArray().toStdString();
        if (index != foreignIndex_)
            dropForeignItem();
        emit picked(chosen);
    });
}

void PickList::setItems(const std::vector<std::string>& items) {
    const std::string current = value();
    const QSignalBlocker block(this);
    clear();
    foreignIndex_ = -1;
    for (const auto& item : items)
        addItem(ToDisplay(item), Bytes(item));
    // A previous value missing from the new items comes back as the extra item.
    if (!current.empty())
        setValue(current);
}

void PickList::setValue(const std::string& value) {
    const QSignalBlocker block(this);
    dropForeignItem();
    const int index = findData(Bytes(value));
    if (index >= 0) {
        setCurrentIndex(index);
        return;
    }
    addItem(ToDisplay(value), Bytes(value));
    foreignIndex_ = count() - 1;
    setCurrentIndex(foreignIndex_);
}

std::string PickList::value() const {
    if (currentIndex() < 0)
        return {};
    return currentData().toByteArray().toStdString();
}

std::vector<std::string> PickList::items() const {
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i) {
        if (i != foreignIndex_)
            out.push_back(itemData(i).toByteArray().toStdString());
    }
    return out;
}

void PickList::dropForeignItem() {
    if (foreignIndex_ < 0)
        return;
    const QSignalBlocker block(this);
    const int index = foreignIndex_;
    foreignIndex_ = -1;
    removeItem(index);
}

}  // namespace fw
