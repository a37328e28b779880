#pragma once
// The About box: a fixed small window with a bold notice and the bold version line, captioned in
// the interface language each time it is shown.

#include <QDialog>

#include "model/language.h"

class QLabel;

namespace fw {

class AboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit AboutBox(QWidget* parent = nullptr);
    // Sets the texts of `language` and shows the box modally, centred on `owner`.
    void showFor(Language language, const QWidget* owner);
    QString versionText() const;

  private:
    QLabel* notice_;
    QLabel* version_;
};

}  // namespace fw
