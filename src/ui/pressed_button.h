#pragma once
// A toolbar button with a pressed (sunken) state that only the program sets: a click runs the
// command but leaves the state as it was.

#include <QToolButton>

namespace fw {

class PressedStateButton : public QToolButton {
    Q_OBJECT
  public:
    explicit PressedStateButton(QWidget* parent = nullptr) : QToolButton(parent) {
        setCheckable(true);
    }
    void setPressed(bool pressed) { setChecked(pressed); }
    bool isPressed() const { return isChecked(); }

  protected:
    void nextCheckState() override {}
};

}  // namespace fw
