#pragma once
// The language dialog ("语言设置" / "Language Setup"): a list with "中文" and "English" that can
// only be chosen from, OK and Cancel. OK emits languageChosen with the list's text; the Program
// switches the interface.

#include <QDialog>

#include "model/language.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace fw {

class LanguageDialog : public QDialog {
    Q_OBJECT
  public:
    explicit LanguageDialog(QWidget* parent = nullptr);

    // Texts and list preset for `current`; shown modally, centred on `owner` the first time and
    // at +200,+200 of it afterwards.
    void openFor(Language current, const QWidget* owner);

    QComboBox* languageList() const { return list_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

  signals:
    void languageChosen(const QString& listText);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* label_;
    QComboBox* list_;
    QPushButton* ok_;
    QPushButton* cancel_;
    bool shownBefore_ = false;
};

}  // namespace fw
