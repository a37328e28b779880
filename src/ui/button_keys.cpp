#include "ui/button_keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace fw {
namespace {

class ButtonKeys : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            showKeyboardFocus(watched, static_cast<const QFocusEvent&>(*event));
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled())
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
        if (!enter || modifiers != Qt::NoModifier || key.isAutoRepeat())
            return false;
        button->click();
        return true;
    }

  private:
    // Enter in a field moves the focus on as Tab does, but Qt marks a window as moved by the
    // keyboard only for the Tab key itself: without the mark no button shows its focus frame.
    static void showKeyboardFocus(QObject* watched, const QFocusEvent& focus) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || (focus.reason() != Qt::TabFocusReason &&
                        focus.reason() != Qt::BacktabFocusReason))
            return;
        QWidget* window = widget->window();
        if (!window->testAttribute(Qt::WA_KeyboardFocusChange)) {
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            widget->update();
        }
    }
};

}  // namespace

void InstallButtonKeys(QObject* owner) {
    qApp->installEventFilter(new ButtonKeys(owner));
}

}  // namespace fw
