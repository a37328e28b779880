/*
 * Builds the About dialog once with empty labels and a button. Each time showFor runs, it fills
 * the caption and texts from the per-language table, so one box can change language between
 * showings.
 */
#include "ui/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "ui/dialog_frame.h"
#include "ui/text/dialog_text.h"

namespace fw {
namespace {

using text::AboutTexts;
constexpr const auto& kTexts = text::kAboutBox;

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("aboutBox");
    MakeToolWindow(this);
    setFixedSize(285, 128);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 14, 12, 10);
    notice_ = new QLabel(this);
    version_ = new QLabel(this);
    // Each label gets a bold copy of its own font and centred text, added in the order notice,
    // then version.
    for (QLabel* label : {notice_, version_}) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    auto* ok = new QPushButton(this);
    ok->setObjectName("aboutOk");
    ok->setFixedWidth(75);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
}

void AboutBox::showFor(Language language, const QWidget* owner) {
    const AboutTexts& t = kTexts[LanguageIndex(language)];
    setWindowTitle(QString::fromUtf8(t.caption));
    notice_->setText(QString::fromUtf8(t.notice));
    version_->setText(QString::fromUtf8(t.version));
    // The button is found by the object name set in the constructor, since no member keeps it.
    findChild<QPushButton*>("aboutOk")->setText(QString::fromUtf8(t.ok));
    // Modal without a nested event loop: the rest of the program waits until it is closed.
    setWindowModality(Qt::ApplicationModal);
    ShowCentredOver(this, owner);
}

QString AboutBox::versionText() const {
    // Empty until showFor has run, because the label is created without text.
    return version_->text();
}

}  // namespace fw
