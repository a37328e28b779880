#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

namespace fw {
namespace {

// Latin text from a compact sans face; every Chinese character from the Simplified Chinese
// Noto face, named explicitly so that the Japanese glyph forms are never picked.
const QStringList kFamilies = {QStringLiteral("Liberation Sans"),
                               QStringLiteral("Noto Sans CJK SC")};
constexpr int kPixelSize = 11;

// Style sheets are scoped to the few widgets that need them: an application-wide sheet would
// route every widget's painting through the style sheet machinery and slow the start-up.
const char* kToolbarSheet = R"(
QToolBar {
    border: none;
    border-bottom: 1px solid #c5cdd8;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfe, stop:1 #e8edf4);
    spacing: 2px;
    padding: 3px 6px;
}
QToolButton {
    border: 1px solid transparent;
    border-radius: 3px;
}
QToolButton:hover {
    border-color: #8fb3dc;
    background: #e2eefb;
}
QToolButton:checked, QToolButton:pressed {
    border-color: #5d88b8;
    background: #c9dcf2;
}
)";

const char* kStatusSheet = R"(
QFrame#statusPanels {
    background: #eef1f5;
    border-top: 1px solid #c5cdd8;
}
QLabel {
    color: #2c3e50;
    padding-left: 1px;
}
)";

QPalette LightPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xf8));
    p.setColor(QPalette::WindowText, QColor(0x1b, 0x27, 0x33));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xf6, 0xf8, 0xfb));
    p.setColor(QPalette::Text, QColor(0x1b, 0x27, 0x33));
    p.setColor(QPalette::Button, QColor(0xe9, 0xed, 0xf2));
    p.setColor(QPalette::ButtonText, QColor(0x1b, 0x27, 0x33));
    p.setColor(QPalette::Highlight, QColor(0x2f, 0x80, 0xd1));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xfd, 0xe8));
    p.setColor(QPalette::ToolTipText, QColor(0x1b, 0x27, 0x33));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9a, 0xa3, 0xad));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9a, 0xa3, 0xad));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9a, 0xa3, 0xad));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xf0, 0xf2, 0xf5));
    return p;
}

}  // namespace

void ApplyLook(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(LightPalette());
    QFont font;
    font.setFamilies(kFamilies);
    font.setPixelSize(kPixelSize);
    app.setFont(font);
}

void StyleToolbar(QWidget* toolbar) {
    toolbar->setStyleSheet(QString::fromLatin1(kToolbarSheet));
}

void StyleStatusPanels(QWidget* panels) {
    panels->setStyleSheet(QString::fromLatin1(kStatusSheet));
}

void StyleGroupBox(QWidget* group) {
    // A bold caption in the accent colour; the controls inside keep the normal face.
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    QPalette palette = group->palette();
    palette.setColor(QPalette::WindowText, QColor(0x2b, 0x4a, 0x6f));
    group->setPalette(palette);
}

void StyleGroupContents(QWidget* child) {
    // Set explicitly, or the child would inherit the group's bold caption face.
    QFont normal = QApplication::font();
    normal.setBold(false);
    child->setFont(normal);
    QPalette palette = child->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::WindowText,
                         QApplication::palette().color(group, QPalette::WindowText));
    }
    child->setPalette(palette);
}

}  // namespace fw
