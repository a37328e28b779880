#pragma once
// The list of kept images for Restore Backup: newest first, each with its time, kind and a line
// about its channels. Texts follow the interface language.

#include <QDialog>
#include <string>
#include <vector>

#include "model/language.h"
#include "store/image_archive.h"

class QListWidget;
class QPushButton;

namespace fw {

class ArchiveDialog : public QDialog {
    Q_OBJECT
  public:
    ArchiveDialog(const std::vector<ArchivedImage>& images, Language language, QWidget* parent);

    QListWidget* list() const { return list_; }
    QPushButton* openButton() const { return open_; }
    // The chosen image's path after the dialog was accepted.
    std::string chosenPath() const;

  private:
    std::vector<ArchivedImage> images_;
    QListWidget* list_;
    QPushButton* open_;
};

}  // namespace fw
