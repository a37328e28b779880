#pragma once
// The main window's status bar: three sunken panels (port, frequency range, date and time),
// empty until the first refresh.

#include <QFrame>
#include <array>

class QLabel;

namespace fw {

class StatusPanels : public QFrame {
    Q_OBJECT
  public:
    static constexpr int kHeight = 22;
    explicit StatusPanels(QWidget* parent = nullptr);

    // Sets a panel's text; costs nothing when the text is unchanged.
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

  private:
    std::array<QLabel*, 3> panels_{};
};

}  // namespace fw
