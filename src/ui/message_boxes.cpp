/*
 * Shows the program's message boxes. chineseBox, englishDialog and report each fill a
 * MessageRequest with caption, text, icon, buttons and the answer for closing without a choice,
 * and pass it to show. show runs the text through localizer_ when one is set. When answerer_ is
 * set it returns that function's answer and opens no box; otherwise it opens a modal CentredBox
 * whose first button is the default. The kButtons table translates between MessageButton and Qt's
 * standard buttons in both directions.
 */
#include "ui/message_boxes.h"
#include "ui/text/dialog_text.h"

#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <utility>

namespace fw {
namespace {

struct ButtonRole {
    MessageButton button;
    QMessageBox::StandardButton standard;
};

// Each MessageButton pairs with one standard button; both lookups scan the table in this order and
// take the first match.
const ButtonRole kButtons[] = {
    {MessageButton::Ok, QMessageBox::Ok},         {MessageButton::Cancel, QMessageBox::Cancel},
    {MessageButton::Yes, QMessageBox::Yes},       {MessageButton::No, QMessageBox::No},
    {MessageButton::Retry, QMessageBox::Retry},   {MessageButton::Abort, QMessageBox::Abort},
    {MessageButton::Ignore, QMessageBox::Ignore}, {MessageButton::Save, QMessageBox::Save},
    {MessageButton::Discard, QMessageBox::Discard},
};

QMessageBox::StandardButton ToStandard(MessageButton b) {
    for (const auto& r : kButtons) {
        if (r.button == b)
            return r.standard;
    }
    return QMessageBox::NoButton;
}

MessageButton FromStandard(int s) {
    for (const auto& r : kButtons) {
        if (r.standard == s)
            return r.button;
    }
    // Any answer missing from the table becomes None, which show replaces by the escape button.
    return MessageButton::None;
}

QMessageBox::Icon ToIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information:
            return QMessageBox::Information;
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            return QMessageBox::Question;
    }
    // Reached only for a value outside the enumerators.
    return QMessageBox::NoIcon;
}

// The English dialog's caption names its type.
QString EnglishCaption(MessageIcon type) {
    switch (type) {
        case MessageIcon::Information:
            return QStringLiteral("Information");
        case MessageIcon::Warning:
            return QStringLiteral("Warning");
        case MessageIcon::Error:
            return QStringLiteral("Error");
        case MessageIcon::Question:
            return QStringLiteral("Confirm");
    }
    return {};
}

// Closing a box without a choice answers with its cancelling button.
MessageButton EscapeButton(const std::vector<MessageButton>& buttons) {
    // Cancel wins over No, and No over Abort: {Yes, No} gives No, {Retry, Ignore} gives Retry, and
    // an empty list gives Ok.
    for (MessageButton b : {MessageButton::Cancel, MessageButton::No, MessageButton::Abort}) {
        if (std::find(buttons.begin(), buttons.end(), b) != buttons.end())
            return b;
    }
    return buttons.empty() ? MessageButton::Ok : buttons.front();
}

// Opens centred on the window it belongs to. Qt places a box by its own guess of the window
// frame, which lands it well above the centre, over the owner's top controls.
class CentredBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    void showEvent(QShowEvent* event) override {
        // The base handler runs first so the box has its frame geometry; the box is then centred
        // on the frame of the parent's top-level window, not on the parent itself.
        QMessageBox::showEvent(event);
        if (!parentWidget())
            return;
        QRect frame = frameGeometry();
        frame.moveCenter(parentWidget()->window()->frameGeometry().center());
        move(frame.topLeft());
    }
};

}  // namespace

MessageButton MessageBoxes::chineseBox(QWidget* parent, BoxCaption caption, const QString& text,
                                       MessageIcon icon, std::vector<MessageButton> buttons) {
    MessageRequest r;
    r.caption = QString::fromUtf8(caption == BoxCaption::Hint ? text::kHintCaption
                                                                  : text::kErrorCaption);
    r.text = text;
    r.icon = icon;
    r.escapeButton = EscapeButton(buttons);
    r.buttons = std::move(buttons);
    return show(parent, r);
}

MessageButton MessageBoxes::englishDialog(QWidget* parent, MessageIcon type, const QString& text,
                                          std::vector<MessageButton> buttons) {
    MessageRequest r;
    r.caption = EnglishCaption(type);
    r.text = text;
    r.icon = type;
    r.escapeButton = EscapeButton(buttons);
    r.buttons = std::move(buttons);
    return show(parent, r);
}

void MessageBoxes::report(QWidget* parent, const QString& applicationTitle, const QString& text) {
    MessageRequest r;
    r.caption = applicationTitle;
    r.text = text;
    r.icon = MessageIcon::Error;
    r.buttons = {MessageButton::Ok};
    // The report has a single OK button, which also answers closing.
    r.escapeButton = MessageButton::Ok;
    show(parent, r);
}

MessageButton MessageBoxes::show(QWidget* parent, const MessageRequest& shown) {
    // A copy, so the localized text never changes the caller's request.
    MessageRequest request = shown;
    if (localizer_)
        request.text = localizer_(shown.text);
    // The answerer gets the localized request and its answer is returned unchanged.
    if (answerer_)
        return answerer_(request);
    CentredBox box(ToIcon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                   parent);
    for (MessageButton b : request.buttons)
        box.addButton(ToStandard(b));
    if (!request.buttons.empty())
        box.setDefaultButton(ToStandard(request.buttons.front()));
    box.setEscapeButton(ToStandard(request.escapeButton));
    // For standard buttons exec returns the standard button's code, which FromStandard maps back.
    const int answer = box.exec();
    const MessageButton chosen = FromStandard(answer);
    // An answer without a table entry counts as closing the box without a choice.
    return chosen == MessageButton::None ? request.escapeButton : chosen;
}

}  // namespace fw
