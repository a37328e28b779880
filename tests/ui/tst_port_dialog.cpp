// The port selection dialog on a fake list of serial devices.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "support/qt/ui_harness.h"
#include "support/temp_dir.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/port_dialog.h"

using namespace fw;
using namespace fw::test;

namespace {

// A /sys/class/tty look-alike: ports have a `device` entry, consoles do not.
void MakeSysRoot(const TempDir& dir, const QStringList& ports, const QStringList& consoles) {
    // create_directories also makes each parent, so a port gets both its own folder and its device
    // entry.
    for (const QString& port : ports)
        std::filesystem::create_directories(dir.Path(port.toStdString() + "/device"));
    for (const QString& console : consoles)
        std::filesystem::create_directories(dir.Path(console.toStdString()));
}

// setSysRoot comes before PortSetup so that the list the dialog shows is read from the fake tree.
PortDialog& OpenPortDialog(ProgramFixture& f, const TempDir& sys) {
    PortDialog& dialog = f.program.portDialog();
    dialog.setSysRoot(sys.path().string());
    f.program.runCommand(Command::PortSetup);
    return dialog;
}

}  // namespace

class PortDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    // `current` is the saved port name and `shown` the expected combo text. A listed name is kept
    // as is, blanks included. An unlisted name, or one differing only in case, falls back to the
    // first sorted item.
    void listIsSortedAndPortPreselected_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("shown");
        QTest::newRow("listed") << "/dev/ttyS2"
                                << "/dev/ttyS2";
        QTest::newRow("listed with blanks") << " /dev/ttyUSB0 "
                                            << " /dev/ttyUSB0 ";
        QTest::newRow("not listed") << "/dev/ttyS7"
                                    << "/dev/ttyACM0";
        QTest::newRow("case counts") << "/dev/TTYS2"
                                     << "/dev/ttyACM0";
    }
    void listIsSortedAndPortPreselected() {
        QFETCH(QString, current);
        QFETCH(QString, shown);
        TempDir sys;
        // Only folders with a device entry become items, so tty1 and console are left out.
        MakeSysRoot(sys, {"ttyS2", "ttyUSB0", "ttyS10", "ttyACM0"}, {"tty1", "console"});
        ProgramFixture f;
        f.program.session().settings.SavePortName(current.toStdString());
        PortDialog& dialog = OpenPortDialog(f, sys);
        QVERIFY(dialog.isVisible());
        QCOMPARE(Items(dialog.portBox()),
                 (QStringList{"/dev/ttyACM0", "/dev/ttyS10", "/dev/ttyS2", "/dev/ttyUSB0"}));
        QCOMPARE(dialog.portBox()->currentText(), shown);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("端口设置"));
        QCOMPARE(dialog.label()->text(), QStringLiteral("通信端口"));
        QCOMPARE(dialog.size(), QSize(238, 111));
        // The dialog opens 200 pixels right of and below the main window's frame corner.
        QCOMPARE(dialog.pos(), f.program.mainWindow().frameGeometry().topLeft() + QPoint(200, 200));
    }

    void typedPathIsStoredTrimmed() {
        TempDir sys;
        MakeSysRoot(sys, {"ttyS0"}, {});
        ProgramFixture f;
        PortDialog& dialog = OpenPortDialog(f, sys);
        QVERIFY(ShowActive(&dialog));
        dialog.portBox()->setFocus();
        // selectAll makes the typed text replace the preselected entry instead of adding to it.
        dialog.portBox()->lineEdit()->selectAll();
        TypeKeys("  /tmp/radio  ");
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.program.session().settings.PortName(), std::string("/tmp/radio"));
        // The trimmed path also reaches the settings file, written in quotes.
        QVERIFY(ReadFile(f.program.session().settings.FilePath()).find("\"/tmp/radio\"") !=
                std::string::npos);
        QVERIFY(f.answers.shown().empty());
    }

    void cancelKeepsThePortAndAnUnreadableListKeepsTheItems() {
        TempDir sys;
        MakeSysRoot(sys, {"ttyS0", "ttyS1"}, {});
        ProgramFixture f;
        f.program.session().settings.SavePortName("/dev/ttyS1");
        PortDialog& dialog = OpenPortDialog(f, sys);
        // Picks /dev/ttyS0 so that Cancel has a changed choice to throw away.
        dialog.portBox()->setCurrentIndex(0);
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        QCOMPARE(f.program.session().settings.PortName(), std::string("/dev/ttyS1"));

        // A root that does not exist: the dialog keeps the items from its last reading and
        // preselects the saved port again.
        dialog.setSysRoot(sys.Path("gone"));
        f.program.runCommand(Command::PortSetup);
        QCOMPARE(Items(dialog.portBox()), (QStringList{"/dev/ttyS0", "/dev/ttyS1"}));
        QCOMPARE(dialog.portBox()->currentText(), QStringLiteral("/dev/ttyS1"));
    }

    // With an empty fake root, only the texts are checked; the label shares the window title's
    // English text.
    void englishTexts() {
        TempDir sys;
        ProgramFixture f;
        f.program.session().language = Language::English;
        PortDialog& dialog = OpenPortDialog(f, sys);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Port Setup"));
        QCOMPARE(dialog.label()->text(), QStringLiteral("Port Setup"));
        QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
    }
};

QTEST_MAIN(PortDialogTest)
#include "tst_port_dialog.moc"
