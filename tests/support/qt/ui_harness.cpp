/*
 * Runs the real program's windows under test. ScriptedAnswers installs an answerer on a
 * MessageBoxes object that records each request and returns the next queued button. ProgramFixture
 * builds the Program with a settings file of its own, scripts its message boxes and shows its main
 * window as active. The key helpers send each key to whatever widget has the focus at that moment.
 */
#include "support/qt/ui_harness.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "model/gbk.h"
#include "ui/look.h"
#include "ui/main_window.h"

namespace fw::test {

ScriptedAnswers::ScriptedAnswers(MessageBoxes& boxes) : boxes_(boxes) {
    boxes_.setAnswerer([this](const MessageRequest& request) {
        shown_.push_back(request);
        if (answers_.empty())
            return request.escapeButton;
        const MessageButton answer = answers_.front();
        answers_.pop_front();
        return answer;
    });
}

ScriptedAnswers::~ScriptedAnswers() {
    // Clears the answerer so MessageBoxes never calls a lambda that holds a destroyed this.
    boxes_.setAnswerer({});
}

namespace {
std::string TestSettingsPath() {
    // The settings file sits under XDG_CONFIG_HOME, or /tmp when that is unset or empty.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    return (config.isEmpty() ? std::string("/tmp") : config.toStdString()) +
           "/freqwriter-test-settings";
}
}  // namespace

ProgramFixture::ProgramFixture()
    : program(TestSettingsPath()), answers(program.session().messages) {
    program.show();
    ShowActive(&program.mainWindow());
}

ProgramFixture::~ProgramFixture() = default;

void TypeKeys(const QString& keys) {
    for (QChar c : keys) {
        // The focus is looked up again for each key, because a key may move it. Typing stops when
        // no widget has the focus.
        QWidget* target = QApplication::focusWidget();
        if (!target)
            return;
        QTest::keyClick(target, c.toLatin1());
    }
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (QWidget* target = QApplication::focusWidget())
        QTest::keyClick(target, key, modifiers);
}

bool ShowActive(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

std::string G(const char* utf8) {
    return Gbk(utf8);
}

bool WaitUntilSettled(QWidget* window, int timeoutMs) {
    // Each round handles the events then pending (a layout, a repaint); the window has settled
    // when two rounds in a row change nothing it draws.
    QDeadlineTimer deadline(timeoutMs);
    // Compares grabs taken 20 ms apart. For example, grabs A, B, B, B give counts 0, 1, 2 and
    // return true after about 60 ms.
    QImage last = window->grab().toImage();
    for (int unchanged = 0; !deadline.hasExpired();) {
        QTest::qWait(20);
        const QImage now = window->grab().toImage();
        // Any change resets the count, so only two equal grabs in a row count as settled.
        unchanged = now == last ? unchanged + 1 : 0;
        if (unchanged == 2)
            return true;
        last = now;
    }
    // The deadline passed while the window was still changing.
    return false;
}

// Captions are listed by widget type, not in on-screen order.
QStringList Captions(const QWidget* window) {
    QStringList out;
    for (auto* l : window->findChildren<QLabel*>())
        out << l->text();
    for (auto* g : window->findChildren<QGroupBox*>())
        out << g->title();
    for (auto* b : window->findChildren<QPushButton*>())
        out << b->text();
    return out;
}

QStringList Items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

}  // namespace fw::test
