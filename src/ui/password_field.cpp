/*
 * Filters the keys of a masked line edit one at a time. Keys without a single character go to
 * QLineEdit. Each character goes through PasswordKeyFilter: a refused one is swallowed with a hint
 * box, and an accepted one is inserted as the filter returns it. After every text change,
 * checkLength empties the field once it holds more than kMaxLength characters.
 */
#include "ui/password_field.h"

#include <QKeyEvent>

#include "model/entry_rules.h"
#include "ui/message_boxes.h"
#include "ui/text/dialog_text.h"

namespace fw {

PasswordField::PasswordField(MessageBoxes& messages, QWidget* parent)
    : QLineEdit(parent), messages_(messages) {
    setEchoMode(QLineEdit::Password);
    // Pasting would get around the key rules.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QLineEdit::textChanged, this, &PasswordField::checkLength);
}

std::string PasswordField::password() const {
    return text().toLatin1().toStdString();
}

void PasswordField::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Keys without a character (arrows, Home, Delete) edit as usual; Tab and Escape belong to
    // the dialog.
    if (typed.size() != 1 || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
        event->key() == Qt::Key_Escape || event->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar c = typed.front();
    const std::optional<char> accepted =
        c.unicode() < 0x80 ? PasswordKeyFilter(static_cast<char>(c.unicode())) : std::nullopt;
    if (!accepted) {
        event->accept();
        messages_.chineseBox(this, BoxCaption::Hint, QString::fromUtf8(text::kOnlyDigits),
                             MessageIcon::Information, {MessageButton::Ok});
        return;
    }
    switch (*accepted) {
        case '\b':
            QLineEdit::keyPressEvent(event);
            return;
        case '\r':
            event->accept();
            focusNextChild();
            return;
        default:
            event->accept();
            // The inserted character is the filter's result, which may differ from the key typed.
            insert(QString(QChar::fromLatin1(*accepted)));
            return;
    }
}

void PasswordField::checkLength() {
    if (text().size() <= kMaxLength)
        return;
    messages_.chineseBox(this, BoxCaption::Hint, QString::fromUtf8(text::kPasswordTooLong),
                         MessageIcon::Information, {MessageButton::Ok});
    // clear() fires textChanged again; with an empty text that call returns at once.
    clear();
}

}  // namespace fw
