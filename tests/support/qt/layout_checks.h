#pragma once
// Layout checks shared by the window tests: captions that do not fit, and screenshots saved
// when FW_SCREENSHOT_DIR is set.

#include <QString>
#include <QStringList>

class QWidget;

namespace fw::test {

// Texts of labels, buttons and group boxes that do not fit, as "text (needed > given)".
QStringList ClippedTexts(QWidget* window);

// Saves the window as FW_SCREENSHOT_DIR/name.png (nothing without that variable); false when
// the file could not be written.
bool SaveScreenshot(QWidget* window, const QString& name);

}  // namespace fw::test
