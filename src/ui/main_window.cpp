/*
 * Builds the fixed-size main window from tables and relays its commands. The constructor loads the
 * settings, reporting each message, then places the grid and the status panels. It builds the menu
 * and toolbar from MainMenuTable and ToolbarTable, keeping each table entry beside its action or
 * button so applyCaptions and the lookups can walk those pairs later. A 100 ms timer refreshes the
 * port, frequency range and clock panels. runCommand runs New and Exit here and emits
 * commandRequested for all else; New and closing both ask leaveGuard_ first.
 */
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "ui/channel_grid.h"
#include "ui/gbk_text.h"
#include "ui/look.h"
#include "ui/pressed_button.h"
#include "ui/session.h"
#include "ui/status_panels.h"
#include "ui/toolbar_icons.h"
#include "ui/text/dialog_text.h"

namespace fw {
namespace {

constexpr int kToolbarHeight = 33;
constexpr int kButtonSize = 25;
// In client coordinates, just below the 33-pixel toolbar.
const QRect kGridRect(15, 45, 717, 379);
constexpr int kStatusIntervalMs = 100;

// The platform's long time format carries a time zone on this system; the panel shows the time.
QString LongTimeFormat() {
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Removes every 't', the time-zone field letter of QLocale formats, and trims the space left
    // behind: "HH:mm:ss t" becomes "HH:mm:ss".
    format.remove(QLatin1Char('t'));
    return format.trimmed();
}

}  // namespace

MainWindow::MainWindow(Session& session, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName("mainWindow");
    // Set before LoadAtStart so its reports carry the startup title; they have no parent because
    // the window is not shown yet.
    session_.applicationTitle = QString::fromUtf8(kStartupTitle);
    for (const std::string& message : session_.settings.LoadAtStart()) {
        session_.messages.report(nullptr, session_.applicationTitle, ToDisplay(message));
    }

    auto* client = new QWidget(this);
    client->setObjectName("mainClient");
    client->setFixedSize(kClientWidth, kClientHeight);
    setCentralWidget(client);

    // Made before buildMenu, which hands the grid the window's shortcuts.
    grid_ = new ChannelGrid(session_, client);
    grid_->setGeometry(kGridRect);
    connect(grid_, &ChannelGrid::validationFailed, this, [this](const QString& message) {
        session_.messages.report(this, session_.applicationTitle, message);
    });

    status_ = new StatusPanels(client);
    // Spans the client's full width along its bottom edge.
    status_->setGeometry(0, kClientHeight - StatusPanels::kHeight, kClientWidth,
                         StatusPanels::kHeight);

    buildMenu();
    buildToolbar(client);
    setTitle(QString::fromUtf8(kStartupTitle));
    // The window takes the fixed size of its client and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    statusTimer_ = new QTimer(this);
    statusTimer_->setInterval(kStatusIntervalMs);
    connect(statusTimer_, &QTimer::timeout, this, &MainWindow::refreshStatus);
    statusTimer_->start();
}

void MainWindow::buildMenu() {
    QList<QKeySequence> shortcuts;
    // A Separator or Item row goes into the menu of the last Menu row, so the table has to open
    // with a Menu row.
    QMenu* current = nullptr;
    for (const MenuEntry& entry : MainMenuTable()) {
        switch (entry.kind) {
            case MenuKind::Menu:
                current = menuBar()->addMenu(QString::fromUtf8(entry.captions[0]));
                // Hidden menus are still made and recorded, so menu(index) counts every Menu row
                // of the table.
                current->menuAction()->setVisible(entry.shown);
                menus_.push_back(current);
                // Menu rows are recorded too so their titles follow applyCaptions; menuAction
                // skips them.
                menuActions_.emplace_back(&entry, current->menuAction());
                break;
            case MenuKind::Separator:
                current->addSeparator()->setVisible(entry.shown);
                break;
            case MenuKind::Item: {
                QAction* action = current->addAction(QString::fromUtf8(entry.captions[0]));
                action->setVisible(entry.shown);
                menuActions_.emplace_back(&entry, action);
                const Command command = entry.command;
                connect(action, &QAction::triggered, this,
                        [this, command] { runCommand(command); });
                if (!entry.shortcut)
                    break;
                const QKeySequence key(QString::fromLatin1(entry.shortcut));
                // Every shortcut, shown or hidden, is collected for the grid.
                shortcuts.append(key);
                if (entry.shown) {
                    action->setShortcut(key);
                } else {
                    // A hidden item's shortcut still works.
                    auto* shortcut = new QShortcut(key, this);
                    connect(shortcut, &QShortcut::activated, this,
                            [this, command] { runCommand(command); });
                }
                break;
            }
        }
    }
    grid_->setWindowShortcuts(shortcuts);
}

void MainWindow::buildToolbar(QWidget* client) {
    auto* toolbar = new QToolBar(client);
    toolbar->setObjectName("mainToolbar");
    toolbar->setGeometry(0, 0, kClientWidth, kToolbarHeight);
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(18, 18));
    StyleToolbar(toolbar);
    for (const ToolEntry& entry : ToolbarTable()) {
        // Rows with no command are separators.
        if (entry.command == Command::None) {
            toolbar->addSeparator()->setVisible(entry.shown);
            continue;
        }
        QToolButton* button = nullptr;
        if (entry.command == Command::ReadFromRadio || entry.command == Command::WriteToRadio) {
            auto* pressed = new PressedStateButton(toolbar);
            (entry.command == Command::ReadFromRadio ? readButton_ : writeButton_) = pressed;
            button = pressed;
        } else {
            button = new QToolButton(toolbar);
        }
        button->setFixedSize(kButtonSize, kButtonSize);
        button->setIcon(ToolbarIcon(entry.command));
        button->setToolTip(QString::fromUtf8(entry.toolTips[0]));
        // Clicks leave the focus where it was, on the grid.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        const Command command = entry.command;
        connect(button, &QToolButton::clicked, this, [this, command] { runCommand(command); });
        // A widget in a toolbar is shown and hidden through the action addWidget returns.
        toolbar->addWidget(button)->setVisible(entry.shown);
        toolButtons_.emplace_back(&entry, button);
    }
}

QAction* MainWindow::menuAction(Command command) const {
    for (const auto& [entry, action] : menuActions_) {
        // Only Item rows count, so a Menu row that happens to carry the same command is never
        // returned.
        if (entry->command == command && entry->kind == MenuKind::Item)
            return action;
    }
    return nullptr;
}

QWidget* MainWindow::toolButton(Command command) const {
    for (const auto& [entry, button] : toolButtons_) {
        if (entry->command == command)
            return button;
    }
    return nullptr;
}

QString MainWindow::statusText(int panel) const {
    return status_->panelText(panel);
}

void MainWindow::setReadPressed(bool pressed) {
    readButton_->setPressed(pressed);
}
void MainWindow::setWritePressed(bool pressed) {
    writeButton_->setPressed(pressed);
}
bool MainWindow::readPressed() const {
    return readButton_->isPressed();
}
bool MainWindow::writePressed() const {
    return writeButton_->isPressed();
}

void MainWindow::applyCaptions(CaptionSet set) {
    const auto index = static_cast<size_t>(set);
    for (const auto& [entry, action] : menuActions_) {
        // The caption set indexes each entry's caption array; a null caption keeps the text, while
        // tool tips are always replaced.
        if (const char* caption = entry->captions[index])
            action->setText(QString::fromUtf8(caption));
    }
    for (const auto& [entry, button] : toolButtons_) {
        button->setToolTip(QString::fromUtf8(entry->toolTips[index]));
    }
}

void MainWindow::setTitle(const QString& title) {
    session_.applicationTitle = title;
    setWindowTitle(title);
}

void MainWindow::moveFocusOn() {
    // The open cell edit is committed before anything else reads the plan.
    grid_->commitOpenEditor();
    // The grid is the window's only control that takes the focus, so the focus stays there.
    if (!grid_->hasFocus())
        grid_->setFocus(Qt::TabFocusReason);
}

void MainWindow::refreshFromPlan() {
    grid_->refreshFromPlan();
}

void MainWindow::refreshStatus() {
    // Panel 0 shows the trimmed port name, panel 1 the frequency range text of the session's
    // language, panel 2 the system's short date and the long time without its zone.
    const QString port = QString::fromStdString(session_.settings.PortName()).trimmed();
    status_->setPanelText(0, QLatin1Char(' ') + port);
    status_->setPanelText(
        1, QString::fromUtf8(FrequencyRangeTexts()[LanguageIndex(session_.language)]));
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    status_->setPanelText(2, QLatin1Char(' ') + locale.toString(now.date(), QLocale::ShortFormat) +
                                 QLatin1Char(' ') + locale.toString(now.time(), LongTimeFormat()));
}

void MainWindow::runCommand(Command command) {
    switch (command) {
        case Command::New:
            newPlan();
            break;
        case Command::Exit:
            close();
            break;
        case Command::None:
            break;
        default:
            emit commandRequested(command);
            break;
    }
}

void MainWindow::newPlan() {
    moveFocusOn();
    // The guard can refuse; then the plan stays and no question is asked.
    if (leaveGuard_ && !leaveGuard_())
        return;
    // The next file dialogs offer no name, whatever the answer.
    session_.fileNames.open = QStringLiteral(" ");
    session_.fileNames.save = QStringLiteral(" ");
    bool confirmed = false;
    // Chinese asks with OK and Cancel, English with Yes and No; closing the box without a choice
    // answers Cancel or No, which counts as not confirmed.
    if (session_.language == Language::Chinese) {
        confirmed = session_.messages.chineseBox(
                        this, BoxCaption::Hint, QString::fromUtf8(text::kClearAllQuestion),
                        MessageIcon::Warning,
                        {MessageButton::Ok, MessageButton::Cancel}) == MessageButton::Ok;
    } else {
        confirmed = session_.messages.englishDialog(
                        this, MessageIcon::Warning, QStringLiteral("All Data Will Be Cleared?"),
                        {MessageButton::Yes, MessageButton::No}) == MessageButton::Yes;
    }
    if (!confirmed)
        return;
    // The plan is reset in the session's language, the grid shows it, and planReset lets the other
    // windows re-read it.
    ResetPlan(session_.plan, session_.language);
    grid_->refreshFromPlan();
    emit planReset();
}

void MainWindow::changeEvent(QEvent* event) {
    // Each time the window becomes active, the grid writes its channel numbers.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        grid_->writeChannelNumbers();
    QMainWindow::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A refusing guard ignores the close, so the window stays open.
    if (leaveGuard_ && !leaveGuard_()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // closed is emitted only when the base handler left the close accepted.
    if (event->isAccepted())
        emit closed();
}

}  // namespace fw
