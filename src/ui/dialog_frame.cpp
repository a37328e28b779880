/*
 * Gives the program's modeless tool windows their shared frame flags, then places such a window
 * centred over its owner, when there is one, and shows, raises and activates it.
 */
#include "ui/dialog_frame.h"

#include <QWidget>

namespace fw {

void MakeToolWindow(QWidget* window) {
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
}

void ShowCentredOver(QWidget* window, const QWidget* owner) {
    if (owner) {
        const QPoint centre = owner->frameGeometry().center();
        window->move(centre - QPoint(window->frameGeometry().width() / 2,
                                     window->frameGeometry().height() / 2));
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace fw
