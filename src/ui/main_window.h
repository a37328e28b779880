#pragma once
// The main window: menu, toolbar, channel grid and status bar. It runs New and Exit itself and
// hands every other command to whoever handles it (the Program) through commandRequested.

#include <QMainWindow>
#include <functional>
#include <map>
#include <vector>

#include "ui/text/main_window_text.h"

class QAction;
class QMenu;
class QTimer;
class QToolBar;

namespace fw {

struct Session;
class ChannelGrid;
class PressedStateButton;
class StatusPanels;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    static constexpr int kClientWidth = 744;
    static constexpr int kClientHeight = 460;

    explicit MainWindow(Session& session, QWidget* parent = nullptr);

    ChannelGrid* grid() const { return grid_; }
    // The menu item of a command (hidden ones included); nullptr for none.
    QAction* menuAction(Command command) const;
    QMenu* menu(int index) const { return menus_.at(index); }
    QWidget* toolButton(Command command) const;
    QString statusText(int panel) const;

    // Pressed states of the Read and Write buttons, set by the transfers.
    void setReadPressed(bool pressed);
    void setWritePressed(bool pressed);
    bool readPressed() const;
    bool writePressed() const;

    // Menu captions and tool tips of one caption set; the language switch uses these.
    void applyCaptions(CaptionSet set);
    // Window and application title.
    void setTitle(const QString& title);

    // First step of committing pending edits: an open cell edit is committed and the focus
    // moves on.
    void moveFocusOn();
    void refreshFromPlan();
    void refreshStatus();

    void runCommand(Command command);
    void newPlan();

    // Asked before the plan is left by New, Exit or closing; false keeps the plan and the window.
    void setLeaveGuard(std::function<bool()> guard) { leaveGuard_ = std::move(guard); }

  signals:
    // A command this window does not run itself.
    void commandRequested(Command command);
    // New cleared the plan: the other windows re-read it.
    void planReset();
    void closed();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildMenu();
    void buildToolbar(QWidget* client);

    Session& session_;
    ChannelGrid* grid_ = nullptr;
    StatusPanels* status_ = nullptr;
    QTimer* statusTimer_ = nullptr;
    std::vector<QMenu*> menus_;
    // Menu entries by table row, for captions.
    std::vector<std::pair<const MenuEntry*, QAction*>> menuActions_;
    std::vector<std::pair<const ToolEntry*, QWidget*>> toolButtons_;
    PressedStateButton* readButton_ = nullptr;
    PressedStateButton* writeButton_ = nullptr;
    std::function<bool()> leaveGuard_;
};

}  // namespace fw
