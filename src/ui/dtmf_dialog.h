#pragma once
// The DTMF dialog, one window for both languages, bound to the plan's DTMF settings. The language
// switch exchanges its captions and rebuilds its language-dependent lists in place.

#include <QDialog>
#include <map>

#include "model/language.h"
#include "ui/text/dtmf_layout.h"

namespace fw {

struct Session;
class AutodialGrid;

class DtmfDialog : public QDialog {
    Q_OBJECT
  public:
    explicit DtmfDialog(Session& session, QWidget* parent = nullptr);

    QWidget* control(DtmfRole role) const;
    AutodialGrid* autodialGrid() const;

    void refreshFromPlan();
    // The Default button: the defaults of the interface language.
    void resetToDefaults();
    // Runs the rule of the field being left (or commits an open autodial entry) and moves the
    // focus to the next control.
    void moveFocusOn();

    // Every group, label, check box and button takes its other-language caption; doing it twice
    // restores the captions.
    void exchangeCaptions();
    Language captionLanguage() const { return captionLanguage_; }
    // The language-dependent lists take the items of `language` (the off item first in every
    // list), values that are the other language's words are translated, and the autodial table
    // takes that language's titles.
    void rebuildLists(Language language);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void build();
    void applyLeaveRule(QWidget* field);

    Session& session_;
    Language captionLanguage_ = Language::Chinese;
    std::map<DtmfRole, QWidget*> controls_;
    // Captioned widgets (labels, groups, buttons) with the control they belong to.
    std::vector<std::pair<const DtmfControl*, QWidget*>> captioned_;
};

}  // namespace fw
