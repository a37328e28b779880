// The window program's command line: --language starts it as after switching in the language
// dialog, --help lists the options, bad arguments stop it with a message in both languages.
#include <QComboBox>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "support/qt/ui_harness.h"
#include "support/temp_dir.h"
#include "ui/channel_grid.h"
#include "ui/language_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/start_options.h"

using namespace fw;
using namespace fw::test;

namespace {

// What a user sees of the interface language: menu titles, grid titles, window title.
QStringList Face(ProgramFixture& f) {
    // The main window's title, its four menu titles and every grid column title; two of these
    // lists compare equal only when the visible interface is the same.
    MainWindow& main = f.program.mainWindow();
    QStringList out{main.windowTitle()};
    for (int i = 0; i < 4; ++i)
        out << main.menu(i)->title();
    // Row 0 of the grid holds the column titles.
    for (int c = 0; c < kColumnCount; ++c)
        out << main.grid()->item(0, c)->text();
    return out;
}

// Result of one run of the program; status is -1 when the run did not end within 20 seconds.
struct Run {
    int status;
    QString out;
    QString err;
};

Run RunProgram(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(FW_BINARY_DIR "/freqwriter"), arguments);
    // A run that is still going after 20 s is killed and waited for, so no process is left behind.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, {}};
    }
    // Exit code, then standard output and standard error decoded as UTF-8.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

class StartOptionsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    void parsesTheOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        // -1 stands for no language chosen; error holds the English end of the expected message,
        // or "" when no error is expected.
        QTest::addColumn<int>("language");  // -1: none
        QTest::addColumn<bool>("help");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing") << QStringList{} << -1 << false << "";
        QTest::newRow("en") << QStringList{"--language", "en"} << int(Language::English) << false
                            << "";
        QTest::newRow("zh") << QStringList{"--language", "zh"} << int(Language::Chinese) << false
                            << "";
        QTest::newRow("=EN") << QStringList{"--language=EN"} << int(Language::English) << false
                             << "";
        // --help counts even when it follows a stray argument: help is given and the expected
        // error is empty.
        QTest::newRow("help anywhere") << QStringList{"stray", "--help"} << -1 << true << "";
        QTest::newRow("-h") << QStringList{"-h"} << -1 << true << "";
        QTest::newRow("fr") << QStringList{"--language", "fr"} << -1 << false
                            << "Unknown interface language 'fr' (use en or zh)";
        // --language with no value is reported with an empty quoted name, ''.
        QTest::newRow("no value") << QStringList{"--language"} << -1 << false
                                  << "Unknown interface language '' (use en or zh)";
        QTest::newRow("stray") << QStringList{"plan.qz"} << -1 << false
                               << "Unknown argument 'plan.qz' (see --help)";
    }
    void parsesTheOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(int, language);
        QFETCH(bool, help);
        QFETCH(QString, error);
        // The program name is put first, as in a real argument list, so the parser sees only the
        // rows' arguments after it.
        arguments.prepend(QStringLiteral("freqwriter"));
        const StartOptions options = ParseStartOptions(arguments);
        QCOMPARE(options.language.has_value(), language >= 0);
        if (options.language)
            QCOMPARE(int(*options.language), language);
        // Help is counted as given when the help text is not empty.
        QCOMPARE(!options.help.isEmpty(), help);
        if (help)
            QVERIFY(options.help.contains("--language en|zh"));
        // An error is expected exactly when the row gives one, checked both ways.
        QCOMPARE(options.error.isEmpty(), error.isEmpty());
        // Chinese first, then English.
        if (!error.isEmpty())
            QVERIFY2(options.error.endsWith(error) && options.error.indexOf("“") >= 0,
                     qPrintable(options.error));
    }

    // The interface and the settings file after a switch in the language dialog are captured
    // first, then compared with a start through startInLanguage.
    void englishAsAfterTheLanguageDialog() {
        QStringList byDialog;
        std::string storedByDialog;
        {
            ProgramFixture f;
            f.program.runCommand(Command::LanguageSetup);
            LanguageDialog& dialog = f.program.languageDialog();
            QVERIFY(ShowActive(&dialog));
            dialog.languageList()->setFocus();
            // Down moves the language list from Chinese to English.
            PressKey(Qt::Key_Down);
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            QCOMPARE(f.program.session().language, Language::English);
            byDialog = Face(f);
            storedByDialog = ReadFile(f.program.session().settings.FilePath());
        }
        {
            ProgramFixture f;
            f.program.session().settings.SaveLanguage(false);
            f.program.startInLanguage(Language::English);
            QCOMPARE(f.program.session().language, Language::English);
            QCOMPARE(Face(f), byDialog);
            // The stored settings hold "temp2 = dword 1" after switching to English and "temp2 =
            // dword 0" after switching back to Chinese.
            QVERIFY(storedByDialog.find("temp2 = dword 1") != std::string::npos);
            QCOMPARE(ReadFile(f.program.session().settings.FilePath()), storedByDialog);
            // And back: Chinese stored again.
            f.program.startInLanguage(Language::Chinese);
            QVERIFY(ReadFile(f.program.session().settings.FilePath()).find("temp2 = dword 0") !=
                    std::string::npos);
        }
    }

    // Runs the built binary itself: --help exits with 0 and prints to standard output, and a bad
    // language exits with 1 and shows the message on standard error in both languages.
    void theProgramAnswersOnItsCommandLine() {
        const Run help = RunProgram({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.contains("--language en|zh"));
        const Run bad = RunProgram({"--language", "fr"});
        QCOMPARE(bad.status, 1);
        QVERIFY2(bad.err.contains("Unknown interface language 'fr' (use en or zh)"),
                 qPrintable(bad.err));
        QVERIFY(bad.err.contains(QStringLiteral("未知的界面语言“fr”")));
    }
};

QTEST_MAIN(StartOptionsTest)
#include "tst_start_options.moc"
