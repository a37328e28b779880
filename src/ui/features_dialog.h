#pragma once
// The optional features dialog of one language, bound to that language's feature set of the
// plan. Two instances exist (English and Chinese); each keeps its own values.

#include <QDialog>
#include <map>

#include "model/language.h"
#include "ui/text/features_layout.h"

namespace fw {

struct Session;

class OptionalFeaturesDialog : public QDialog {
    Q_OBJECT
  public:
    OptionalFeaturesDialog(Session& session, Language language, QWidget* parent = nullptr);

    Language language() const { return language_; }
    QWidget* control(FeatureRole role) const;

    // Controls re-read from the plan; a check box whose mark changes runs its rule.
    void refreshFromPlan();
    // PTT ID timing, scrambler, VOX, in that order.
    void ApplyEnablingRules();
    // The Default button.
    void resetToDefaults();
    // Runs the rule of the field being left and moves the focus to the next control.
    void moveFocusOn();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    OptionalFeatures& features();
    void build();
    void applyTimingRule();
    void applyScramblerRule();
    void applyVoxRule();
    void applyLeaveRule(QWidget* field);

    Session& session_;
    Language language_;
    std::map<FeatureRole, QWidget*> controls_;
};

}  // namespace fw
