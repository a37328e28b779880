#pragma once
// The program's one visual style: Fusion with a calm light palette, a small style sheet and the
// Simplified Chinese forms of the Noto CJK font for every text.

class QApplication;
class QWidget;

namespace fw {

void ApplyLook(QApplication& app);

// The styled parts of the look, each applied to its own widget.
void StyleToolbar(QWidget* toolbar);
void StyleStatusPanels(QWidget* panels);
void StyleGroupBox(QWidget* group);
// A control inside a styled group box: the normal face again.
void StyleGroupContents(QWidget* child);

}  // namespace fw
