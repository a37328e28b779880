// The read, write, port and language dialogs: every caption fits in both interface languages;
// with FW_SCREENSHOT_DIR set, they and the English main window are saved as PNG files there.
#include <QLineEdit>
#include <QTest>

#include "store/plan_file.h"
#include "support/qt/layout_checks.h"
#include "support/qt/ui_harness.h"
#include "support/temp_dir.h"
#include "ui/channel_grid.h"
#include "ui/language_dialog.h"
#include "ui/language_switch.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/password_field.h"
#include "ui/port_dialog.h"
#include "ui/read_dialog.h"
#include "ui/write_dialog.h"

using namespace fw;
using namespace fw::test;

class LinkDialogsLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    void captionsFitInBothLanguages() {
        // Each language gets a fresh fixture, with the language set before any of the dialogs
        // opens.
        for (Language language : {Language::Chinese, Language::English}) {
            ProgramFixture f;
            f.program.session().language = language;
            // All four commands run before any check, so all four dialogs must be visible at the
            // same time.
            for (Command command : {Command::ReadFromRadio, Command::WriteToRadio,
                                    Command::PortSetup, Command::LanguageSetup})
                f.program.runCommand(command);
            for (QWidget* w : std::initializer_list<QWidget*>{
                     &f.program.readDialog(), &f.program.writeDialog(), &f.program.portDialog(),
                     &f.program.languageDialog()}) {
                QVERIFY(w->isVisible());
                QCOMPARE(ClippedTexts(w), QStringList());
            }
        }
    }

    void screenshots() {
        if (qEnvironmentVariableIsEmpty("FW_SCREENSHOT_DIR"))
            QSKIP("FW_SCREENSHOT_DIR not set");
        // A directory tree holding a device folder per port name. setSysRoot later points the port
        // dialog at it, so the dialog lists these ports.
        TempDir sys;
        for (const char* port : {"ttyS0", "ttyS1", "ttyUSB0"})
            std::filesystem::create_directories(sys.Path(std::string(port) + "/device"));
        ProgramFixture f;
        f.program.session().settings.SavePortName("/dev/ttyUSB0");

        f.program.runCommand(Command::ReadFromRadio);
        ReadDialog& read = f.program.readDialog();
        read.passwordField()->setText("1234");
        // The progress bar is caught part of the way through, so the shot shows it partly filled.
        read.setProgress(9, ReadDialog::kProgressMaximum);
        QVERIFY(SaveScreenshot(&read, "read-dialog"));
        // Each dialog is hidden before the next command opens another one.
        read.hide();

        f.program.runCommand(Command::WriteToRadio);
        WriteDialog& write = f.program.writeDialog();
        write.passwordField()->setText("1234");
        write.setProgress(20, WriteDialog::kProgressMaximum);
        QVERIFY(SaveScreenshot(&write, "write-dialog"));
        write.hide();

        f.program.portDialog().setSysRoot(sys.path().string());
        f.program.runCommand(Command::PortSetup);
        QVERIFY(SaveScreenshot(&f.program.portDialog(), "port-dialog"));
        f.program.portDialog().hide();

        // The plan is loaded as Chinese and shown first; only then is the language switched to
        // English, so the shot shows a switched window and not a fresh one.
        LoadPlanFile(std::string(FW_TEST_DATA_DIR) + "/radio_unusual_zh.qz", Language::Chinese,
                     f.program.session().plan);
        f.program.refreshFromPlan();
        SwitchLanguage(f.program.session(), f.program, Language::English);
        f.program.mainWindow().refreshStatus();
        // The status bar fills on its first refresh; then its panels lay out anew.
        const MainWindow& main = f.program.mainWindow();
        QTRY_VERIFY(!main.statusText(0).isEmpty() && !main.statusText(2).isEmpty());
        QVERIFY(WaitUntilSettled(&f.program.mainWindow()));
        QVERIFY(SaveScreenshot(&f.program.mainWindow(), "main-window-english"));
    }
};

QTEST_MAIN(LinkDialogsLayoutTest)
#include "tst_link_dialogs_layout.moc"
