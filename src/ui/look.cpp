#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace fw {
namespace {

// Latin text from a compact sans face; every Chinese character from the Simplified Chinese
// Noto face, named explicitly so that the Japanese glyph forms are never picked.
const QStringList kFamilies = {QStringLiteral("Liberation Sans"), QStringLiteral("Noto Sans CJK SC")};
constexpr int kPixelSize = 11;

const char* kStyleSheet = R"(
QToolBar#mainToolbar {
    border: none;
    border-bottom: 1px solid #c5cdd8;
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfcfe, stop:1 #e8edf4);
    spacing: 2px;
    padding: 3px 6px;
}
QToolBar#mainToolbar QToolButton {
    border: 1px solid transparent;
    border-radius: 3px;
}
QToolBar#mainToolbar QToolButton:hover {
    border-color: #8fb3dc;
    background: #e2eefb;
}
QToolBar#mainToolbar QToolButton:checked, QToolBar#mainToolbar QToolButton:pressed {
    border-color: #5d88b8;
    background: #c9dcf2;
}
QFrame#statusPanels {
    background: #eef1f5;
    border-top: 1px solid #c5cdd8;
}
QLabel#statusPanel {
    color: #2c3e50;
    padding-left: 1px;
}
QTableWidget {
    gridline-color: #c9d1dc;
    selection-background-color: #cfe2f7;
    selection-color: #1b2733;
}
QGroupBox {
    font-weight: bold;
    color: #2b4a6f;
}
QGroupBox QLabel, QGroupBox QCheckBox, QGroupBox QComboBox, QGroupBox QLineEdit {
    font-weight: normal;
    color: #1b2733;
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
    app.setStyleSheet(QString::fromLatin1(kStyleSheet));
}

}  // namespace fw
