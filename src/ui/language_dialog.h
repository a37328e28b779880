#pragma once
// The language dialog ("语言设置" / "Language Setup"): a list with "中文" and "English" that can
// only be chosen from, OK and Cancel. OK emits languageChosen with the language of the chosen
// entry; the Program switches the interface. Its controls are made when it is first opened or asked
// for.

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

    QComboBox* languageList();
    QPushButton* okButton();
    QPushButton* cancelButton();

    void setVisible(bool visible) override;

  signals:
    void languageChosen(fw::Language language);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ensureBuilt();

    QLabel* label_ = nullptr;
    QComboBox* list_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool shownBefore_ = false;
};

}  // namespace fw
