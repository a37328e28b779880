#pragma once
// Helpers for driving the real windows in Qt tests: scripted answers for every message box, a
// Program with its own settings file, and typing as a user types (to whatever has the focus).

#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

#include "ui/message_boxes.h"
#include "ui/program.h"

class QComboBox;
class QWidget;

namespace fw::test {

// Answers the message boxes of one MessageBoxes object and records what was shown. A box with
// no scripted answer gets its cancelling answer (Cancel, No, or its only button).
class ScriptedAnswers {
  public:
    explicit ScriptedAnswers(MessageBoxes& boxes);
    ~ScriptedAnswers();
    void setNextAnswer(MessageButton answer) { answers_.push_back(answer); }
    const std::vector<MessageRequest>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

  private:
    MessageBoxes& boxes_;
    std::deque<MessageButton> answers_;
    std::vector<MessageRequest> shown_;
};

// The program with the look applied, its main window shown and active, and every message box
// scripted.
struct ProgramFixture {
    ProgramFixture();
    ~ProgramFixture();
    Program program;
    ScriptedAnswers answers;
};

// Key by key into the widget with the focus, as a user types.
void TypeKeys(const QString& keys);
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Shows a window and waits until it is the active window.
bool ShowActive(QWidget* window);

// Waits until the window has settled: its layout and painting no longer change while the
// pending events are handled. False after `timeoutMs`. Instead of a fixed pause.
bool WaitUntilSettled(QWidget* window, int timeoutMs = 5000);

// Every caption of a window: its labels, then its group titles, then its button texts.
QStringList Captions(const QWidget* window);
// The texts of a combo box's items, top to bottom.
QStringList Items(const QComboBox* box);

// A plan text (GBK) from a program text written as UTF-8.
std::string G(const char* utf8);

}  // namespace fw::test
