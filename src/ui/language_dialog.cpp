/*
 * Builds a small, lazily made dialog for choosing the interface language. The constructor sets
 * only the window frame and size; ensureBuilt creates the label, the editable list and both
 * buttons the first time the dialog is shown, opened or asked for a control. openFor fills every
 * text in the current language, presets the list and shows the dialog application-modal. OK looks
 * up the list's text among its entries and emits languageChosen for a match before accepting. One
 * event filter, on both the combo box and its line edit, swallows typed text so an entry can only
 * be picked, and turns Enter into a focus move.
 */
#include "ui/language_dialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "ui/dialog_frame.h"
#include "ui/text/dialog_text.h"

namespace fw {
namespace {

using text::LanguageTexts;
constexpr const auto& kTexts = text::kLanguageDialog;

constexpr QPoint kOffsetFromOwner(200, 200);

}  // namespace

LanguageDialog::LanguageDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("languageDialog");
    MakeToolWindow(this);
    // The dialog does not keep itself above other windows, whatever flags MakeToolWindow left on
    // it.
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setFixedSize(244, 109);
}

void LanguageDialog::ensureBuilt() {
    // label_ is the first control made, so a non-null label_ means all controls exist and every
    // accessor can call this again at no cost.
    if (label_)
        return;
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_->setGeometry(8, 24, 100, 22);
    list_ = new QComboBox(this);
    list_->setObjectName("languageList");
    // Editable so the text sits in a line edit; NoInsert keeps any text from becoming a new entry.
    list_->setEditable(true);
    list_->setInsertPolicy(QComboBox::NoInsert);
    list_->addItems({QString::fromUtf8(kTexts[0].listText), QString::fromUtf8(kTexts[1].listText)});
    list_->setGeometry(116, 24, 108, 22);
    // Keys reach the combo box or its line edit, depending on which has the focus.
    list_->installEventFilter(this);
    list_->lineEdit()->installEventFilter(this);
    list_->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    ok_ = new QPushButton(this);
    ok_->setObjectName("ok");
    ok_->setGeometry(38, 66, 75, 25);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName("cancel");
    cancel_->setGeometry(131, 66, 75, 25);

    connect(ok_, &QPushButton::clicked, this, [this] {
        // The list's text names one of its entries, each a language by LanguageIndex; a text
        // that names none chooses nothing.
        const int entry = list_->findText(list_->currentText());
        // findText gives -1 when no entry matches; then nothing is emitted, but the dialog still
        // closes as accepted.
        if (entry == LanguageIndex(Language::Chinese) || entry == LanguageIndex(Language::English))
            emit languageChosen(static_cast<Language>(entry));
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void LanguageDialog::setVisible(bool visible) {
    if (visible)
        ensureBuilt();
    QDialog::setVisible(visible);
}

QComboBox* LanguageDialog::languageList() {
    ensureBuilt();
    return list_;
}

QPushButton* LanguageDialog::okButton() {
    ensureBuilt();
    return ok_;
}

QPushButton* LanguageDialog::cancelButton() {
    ensureBuilt();
    return cancel_;
}

void LanguageDialog::openFor(Language current, const QWidget* owner) {
    ensureBuilt();
    const LanguageTexts& t = kTexts[LanguageIndex(current)];
    setWindowTitle(QString::fromUtf8(t.caption));
    label_->setText(QString::fromUtf8(t.label));
    ok_->setText(QString::fromUtf8(t.ok));
    cancel_->setText(QString::fromUtf8(t.cancel));
    list_->setCurrentIndex(LanguageIndex(current));
    // Set after the index, so the line edit shows the list text of the current language's own
    // texts.
    list_->setEditText(QString::fromUtf8(t.listText));
    // Modal without a nested event loop: the rest of the program waits until it is closed.
    setWindowModality(Qt::ApplicationModal);
    // An owner shown for the first time gets a centred dialog; later openings move it to the
    // owner's frame corner plus 200,200, and without an owner the dialog opens where it already
    // is.
    if (shownBefore_ || !owner) {
        if (owner)
            move(owner->frameGeometry().topLeft() + kOffsetFromOwner);
        show();
    } else {
        ShowCentredOver(this, owner);
    }
    shownBefore_ = true;
    raise();
    activateWindow();
    // The list takes the focus so the key filter acts on the very first keystroke.
    list_->setFocus(Qt::OtherFocusReason);
}

bool LanguageDialog::eventFilter(QObject* watched, QEvent* event) {
    // Objects other than the list and its line edit, and events other than key presses, go to the
    // base handler untouched.
    if ((watched != list_ && watched != list_->lineEdit()) || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter moves the focus on instead of reaching the list or the dialog's default button.
        focusNextChild();
        return true;
    }
    // The language is chosen from the list, never typed.
    return !key->text().isEmpty() && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab &&
           key->key() != Qt::Key_Escape;
}

}  // namespace fw
