// The window program: one Program with its windows, run until the main window closes.
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/program.h"

namespace {

const char kUsage[] =
    "usage: freqwriter [--help] [Qt options such as -platform NAME]\n"
    "Opens the channel table of the 16-channel radio: read it from the radio over a serial\n"
    "port, edit it, keep it in .qz plan files, print it and write it back.\n"
    "freqwriter-cli does the same from the command line.\n";

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before any window system is needed, so it works on a console too.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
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
