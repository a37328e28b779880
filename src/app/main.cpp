// The window program: one Program with its windows, run until the main window closes.
#include <QApplication>

#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/program.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("freqwriter"));
    // Lets the desktop match the window with its menu entry and AppStream metadata.
    app.setDesktopFileName(QStringLiteral("io.github.freqwriter.FreqWriter"));
    fw::ApplyLook(app);
    fw::Program program;
    // Closing the main window ends the program, whatever dialogs are still shown.
    QObject::connect(&program.mainWindow(), &fw::MainWindow::closed, &app, &QApplication::quit);
    program.show();
    return app.exec();
}
