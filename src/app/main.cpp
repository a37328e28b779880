// The window program: one Program with its windows, run until the main window closes.
#include <QApplication>
#include <cstdio>

#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/program.h"
#include "ui/start_options.h"

int main(int argc, char* argv[]) {
    // --help needs no display: answered before the application starts.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    if (const fw::StartOptions early = fw::ParseStartOptions(raw); !early.help.isEmpty()) {
        std::fputs(early.help.toLocal8Bit().constData(), stdout);
        return 0;
    }
    // Qt takes its own options (-platform, -style, ...) out of the arguments first.
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("freqwriter"));
    // Lets the desktop match the window with its menu entry and AppStream metadata.
    app.setDesktopFileName(QStringLiteral("io.github.freqwriter.FreqWriter"));
    const fw::StartOptions options = fw::ParseStartOptions(app.arguments());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", options.error.toLocal8Bit().constData());
        return 1;
    }
    fw::ApplyLook(app);
    fw::Program program;
    if (options.language)
        program.startInLanguage(*options.language);
    // Closing the main window ends the program, whatever dialogs are still shown.
    QObject::connect(&program.mainWindow(), &fw::MainWindow::closed, &app, &QApplication::quit);
    program.show();
    return app.exec();
}
