/*
 * Classifies key presses against per-widget character rules. TypedCharacter reduces a key press to
 * one typed character, and ApplyKeyRule asks a CharRule what becomes of it. KeyRuleFilter,
 * installed by InstallKeyRule, swallows, rewrites or passes the key, and turns Enter into a move
 * to the next control through AdvanceFocus. InstallPickOnlyKeys builds a rule that lets only
 * Enter, and Space on check boxes, through.
 */
#include "ui/key_rules.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QWidget>

namespace fw {
namespace {

// Stands for any character from 0x80 up; such a character is never handed to a rule and is always
// discarded.
constexpr int kNonAscii = 0x80;

class KeyRuleFilter : public QObject {
  public:
    KeyRuleFilter(QWidget* owner, CharRule rule, EnterAction enter)
        : QObject(owner), rule_(std::move(rule)), enter_(enter) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        const RuledKey ruled = ApplyKeyRule(key, rule_);
        switch (ruled.kind) {
            case RuledKey::Kind::Untyped:
            case RuledKey::Kind::Unchanged:
                return false;
            case RuledKey::Kind::Discarded:
                return true;
            case RuledKey::Kind::Enter:
                if (enter_ == EnterAction::Pass)
                    return false;
                // With any action other than Pass, Enter moves focus to the next tab-focus control
                // instead of reaching the widget.
                AdvanceFocus(static_cast<QWidget*>(watched));
                return true;
            case RuledKey::Kind::Changed: {
                // Upper-cased: the field receives the changed character instead.
                QKeyEvent changed = ChangedKey(key, ruled.character);
                QCoreApplication::sendEvent(watched, &changed);
                return true;
            }
        }
        return false;
    }

  private:
    CharRule rule_;
    EnterAction enter_;
};

bool TakesTabFocus(const QWidget* w, const QWidget* window) {
    // The widget must be in the same window, enabled, visible within that window and not passing
    // focus to a proxy.
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window) &&
           w->window() == window && !w->focusProxy();
}

}  // namespace

std::optional<int> TypedCharacter(const QKeyEvent& event) {
    // With Ctrl, Alt or Meta held, the key is treated as a shortcut rather than typing, so rules
    // never see it.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    const QString text = event.text();
    if (text.size() != 1)
        return std::nullopt;
    const char16_t c = text.at(0).unicode();
    // Backspace and carriage return count as typed so a rule can refuse them; other control
    // characters do not.
    if (c == 0x08 || c == 0x0D || (c >= 0x20 && c < 0x7F))
        return static_cast<int>(c);
    if (c >= 0x80)
        return kNonAscii;
    return std::nullopt;  // Tab, Escape, Delete: keys, not typed characters
}

RuledKey ApplyKeyRule(const QKeyEvent& event, const CharRule& rule) {
    const std::optional<int> typed = TypedCharacter(event);
    if (!typed)
        return {};
    // For example, a rule mapping 'a' to 'A' gives Changed with 'A', and one returning the same
    // character gives Unchanged.
    const std::optional<char> out =
        *typed < kNonAscii ? rule(static_cast<char>(*typed)) : std::nullopt;
    if (!out)
        return {RuledKey::Kind::Discarded};
    // Any rule result of carriage return counts as Enter, whatever key was pressed.
    if (*out == '\r')
        return {RuledKey::Kind::Enter, *out};
    if (*out != static_cast<char>(*typed))
        return {RuledKey::Kind::Changed, *out};
    return {RuledKey::Kind::Unchanged, *out};
}

QKeyEvent ChangedKey(const QKeyEvent& event, char character) {
    // The key code and modifiers are kept; only the text is replaced.
    return QKeyEvent(QEvent::KeyPress, event.key(), event.modifiers(),
                     QString(QChar::fromLatin1(character)));
}

void InstallKeyRule(QWidget* widget, CharRule rule, EnterAction enter) {
    // The filter is a child of the widget, so it is deleted along with it.
    widget->installEventFilter(new KeyRuleFilter(widget, std::move(rule), enter));
}

void InstallPickOnlyKeys(QWidget* widget) {
    const bool checkBox = qobject_cast<QCheckBox*>(widget) != nullptr;
    InstallKeyRule(widget, [checkBox](char c) -> std::optional<char> {
        // Every other character is discarded, so these widgets take no typed text.
        if (c == '\r' || (checkBox && c == ' '))
            return c;
        return std::nullopt;
    });
}

void AdvanceFocus(QWidget* from) {
    if (!from)
        return;
    QWidget* window = from->window();
    // A control with a focus proxy (an editable combo box's line edit) is left as a whole.
    while (from->parentWidget() && from->parentWidget()->focusProxy() == from)
        from = from->parentWidget();
    // The search makes one round of the focus chain and stops on returning to the start; when no
    // control qualifies, focus stays where it is.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (TakesTabFocus(w, window)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

}  // namespace fw
