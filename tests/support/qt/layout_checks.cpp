/*
 * Finds the captions of a window's visible labels, buttons and group boxes that are wider than
 * their widget, and saves a screenshot of a window when a folder is named in the environment.
 */
#include "support/qt/layout_checks.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace fw::test {

// Texts that do not fit, as "text (needed > given)".
QStringList ClippedTexts(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Widgets inside other top-level windows under this one, and widgets hidden within it, are
        // skipped.
        if (w->window() != window || !w->isVisibleTo(window))
            continue;
        // Widgets of other types keep needed at 0, so they are never reported.
        int needed = 0;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            needed = label->sizeHint().width();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            // Push buttons ask for a minimum width beyond their text; the text is what must fit.
            if (qobject_cast<QPushButton*>(button))
                needed = button->fontMetrics().horizontalAdvance(text) + 12;
            else if (!text.isEmpty())
                needed = button->sizeHint().width();
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            text = group->title();
            // 16 pixels of allowance for the frame around the title; a title needing 120 pixels in
            // a 130-pixel box is not reported.
            needed = group->fontMetrics().horizontalAdvance(text) + 16;
        }
        if (needed > w->width())
            out << QStringLiteral("%1 (%2 > %3)").arg(text).arg(needed).arg(w->width());
    }
    return out;
}

bool SaveScreenshot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("FW_SCREENSHOT_DIR");
    // With no folder set, saving counts as success, so tests do not fail when screenshots are not
    // wanted.
    if (dir.isEmpty())
        return true;
    // The folder is created, with any missing parents, before the file is written.
    QDir().mkpath(dir);
    return window->grab().save(dir + "/" + name + ".png");
}

}  // namespace fw::test
