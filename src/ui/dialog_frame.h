#pragma once
// What the program's modeless tool windows share: a fixed single border with only a close box,
// staying on top, shown centred over the main window.

class QWidget;

namespace fw {

void MakeToolWindow(QWidget* window);
void ShowCentredOver(QWidget* window, const QWidget* owner);

}  // namespace fw
