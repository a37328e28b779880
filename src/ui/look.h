#pragma once
// The program's one visual style: Fusion with a calm light palette, a small style sheet and the
// Simplified Chinese forms of the Noto CJK font for every text.

class QApplication;

namespace fw {

void ApplyLook(QApplication& app);

}  // namespace fw
