/*
 * Builds the status bar's panels as sunken plain-text labels in one row, with a trailing stretch
 * that keeps them on the left. Texts are later set and read by panel index, 0 to 2.
 */
#include "ui/status_panels.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/look.h"

namespace fw {
namespace {
// Widths by panel index. The first width is only a minimum; the other two are fixed.
constexpr std::array<int, 3> kWidths = {60, 160, 150};
}

StatusPanels::StatusPanels(QWidget* parent) : QFrame(parent) {
    setObjectName("statusPanels");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 1, 0, 1);
    layout->setSpacing(2);
    for (size_t i = 0; i < panels_.size(); ++i) {
        auto* label = new QLabel(this);
        label->setObjectName("statusPanel");
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i == 0) {
            // Port names here are device paths, longer than "COM1": the panel grows to fit.
            label->setMinimumWidth(kWidths[i]);
            label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        } else {
            label->setFixedWidth(kWidths[i]);
        }
        // Plain text, so a port name or date is never read as markup.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
        panels_[i] = label;
    }
    layout->addStretch(1);
    StyleStatusPanels(this);
}

void StatusPanels::setPanelText(int panel, const QString& text) {
    // at() throws std::out_of_range for an index outside 0 to 2; a negative int converts to a huge
    // size_t and throws too.
    QLabel* label = panels_.at(panel);
    if (label->text() != text)
        label->setText(text);
}

QString StatusPanels::panelText(int panel) const {
    return panels_.at(panel)->text();
}

}  // namespace fw
