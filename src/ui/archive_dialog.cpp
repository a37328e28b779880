/*
 * Lists archived images, one row per entry in the order given, and reports the chosen entry's
 * path. When the dialog is built, each row's summary comes from reading that image file whole.
 */
#include "ui/archive_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "image/image_diff.h"
#include "store/atomic_file.h"
#include "ui/text/radio_safety_text.h"

namespace fw {
namespace {

using Texts = text::ArchiveDialogTexts;
constexpr const auto& kTexts = text::kArchiveDialogTexts;

// What the list says about an image: its channels, or why it cannot be opened.
QString Summary(const ArchivedImage& image, Language language, const Texts& t) {
    const FileContents file = ReadWholeFile(image.path);
    // Only a file of exactly kMemorySize bytes is summarised. A failed read or any other size
    // shows the unreadable text.
    if (!file.ok || file.bytes.size() != kMemorySize)
        return QString::fromUtf8(t.unreadable);
    MemoryImage bytes{};
    std::copy(file.bytes.begin(), file.bytes.end(), bytes.begin());
    return QString::fromStdString(ImageSummary(bytes, language));
}

}  // namespace

ArchiveDialog::ArchiveDialog(const std::vector<ArchivedImage>& images, Language language,
                             QWidget* parent)
    : QDialog(parent), images_(images) {
    const Texts& t = kTexts[LanguageIndex(language)];
    setObjectName("archiveDialog");
    setWindowTitle(QString::fromUtf8(t.title));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(t.prompt), this));
    list_ = new QListWidget(this);
    // Rows are added in the order of images_ and the list is never sorted, so a row number is also
    // an index into images_; chosenPath relies on this.
    for (const auto& image : images_) {
        list_->addItem(QStringLiteral("%1   %2   %3")
                           .arg(QString::fromStdString(image.stamp),
                                QString::fromUtf8(t.kinds[static_cast<int>(image.kind)]),
                                Summary(image, language, t)));
        list_->item(list_->count() - 1)->setToolTip(QString::fromStdString(image.path));
    }
    list_->setMinimumWidth(420);
    // Selects the first row. With no images there is no row, and chosenPath gives an empty string.
    list_->setCurrentRow(0);
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(this);
    open_ = buttons->addButton(QString::fromUtf8(t.open), QDialogButtonBox::AcceptRole);
    buttons->addButton(QString::fromUtf8(t.cancel), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a row accepts the dialog, just as the open button does.
    connect(list_, &QListWidget::itemActivated, this, &QDialog::accept);
}

std::string ArchiveDialog::chosenPath() const {
    const int row = list_->currentRow();
    return row >= 0 && row < static_cast<int>(images_.size()) ? images_[row].path : std::string();
}

}  // namespace fw
