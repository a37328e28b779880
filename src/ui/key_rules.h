#pragma once
// The key rules of the dialogs' fields, as event filters: which typed characters reach a field
// (possibly upper-cased) and what Enter does. Typed characters are those a key press produces as
// text: Backspace, Enter, and the printable characters; navigation and Ctrl combinations are
// not typed characters and pass untouched.

#include <QKeyEvent>
#include <QObject>
#include <functional>
#include <optional>

class QWidget;

namespace fw {

// Returns the character the field receives, or nullopt when the keystroke is discarded.
using CharRule = std::function<std::optional<char>(char)>;

enum class EnterAction {
    Advance,  // EnterAdvances: focus moves to the next control in tab order
    Pass,     // the control handles Enter itself
};

// The typed character of a key press: its code for Backspace, Enter and printable ASCII,
// 0x80 for any non-ASCII character (which every rule discards), nullopt when the key types
// nothing a rule looks at.
std::optional<int> TypedCharacter(const QKeyEvent& event);

// What `rule` makes of a key press; the fields, the grids and the grids' editors all act on it.
struct RuledKey {
    enum class Kind {
        Untyped,    // types nothing a rule looks at: the key does what it does
        Discarded,  // the rule drops the character
        Enter,      // the rule lets Enter through (or turns the character into Enter)
        Changed,    // the field receives `character` instead of what was typed
        Unchanged,  // the field receives what was typed
    };
    Kind kind = Kind::Untyped;
    char character = 0;
};
RuledKey ApplyKeyRule(const QKeyEvent& event, const CharRule& rule);

// The key press `event` typing `character` instead, to hand on in its place.
QKeyEvent ChangedKey(const QKeyEvent& event, char character);

// Filters typed characters through `rule`; Enter (if it passes) then does `enter`.
// The filter is owned by `widget`.
void InstallKeyRule(QWidget* widget, CharRule rule, EnterAction enter = EnterAction::Advance);

// PickOnlyKeys: nothing can be typed; Enter advances. A check box keeps its Space toggle.
void InstallPickOnlyKeys(QWidget* widget);

// Moves the focus from `from` to the next control of its window that takes the focus by Tab,
// wrapping from the last control to the first.
void AdvanceFocus(QWidget* from);

}  // namespace fw
