// What the window says about serial ports, read from a fake machine: the port dialog names each
// device and offers its stable name; a port that will not open gets its cause and fix under
// "打开串口失败".
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "link/serial_port.h"
#include "support/fake_machine.h"
#include "support/qt/transfer_helpers.h"
#include "support/qt/ui_harness.h"
#include "support/temp_dir.h"
#include "ui/look.h"
#include "ui/port_dialog.h"
#include "ui/radio_link.h"
#include "ui/read_dialog.h"

using namespace fw;
using namespace fw::test;

namespace {

const QString kStable = QStringLiteral("/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0");

void CableMachine(FakeMachine& m) {
    FakeCable cable;
    cable.byId = "usb-1a86_USB_Serial-if00-port0";
    m.AddCable(cable);
    m.AddBuiltinPort("ttyS0", false);
    m.AddBuiltinPort("ttyS1", true);
}

// The CH340 cable plugged in, and brltty took it: no tty.
void BrlttyMachine(FakeMachine& m) {
    FakeCable cable;
    cable.tty.clear();
    cable.interfaceDriver = "usbfs";
    m.AddCable(cable);
    m.AddProcess(812, "brltty", {"/dev/bus/usb/001/002"});
}

// The program reading a fake machine, in one interface language.
struct MachineFixture {
    MachineFixture(void (*build)(FakeMachine&), int language) : machine(dir.path()) {
        build(machine);
        f.program.session().machineRoot = machine.Root();
        f.program.session().language = Language(language);
    }
    TempDir dir;
    FakeMachine machine;
    ProgramFixture f;
};

QStringList Descriptions(QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemData(i, PortDialog::kDescriptionRole).toString();
    return texts;
}

}  // namespace

class PortTroubleTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    void portDialogSaysWhatEachDeviceIs_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("descriptions");
        QTest::newRow("Chinese") << int(Language::Chinese)
                                 << QStringList{"", "主板串口", "CH340 USB 串口 (1a86:7523)",
                                                "/dev/ttyUSB0，换 USB 口也不变"};
        QTest::newRow("English") << int(Language::English)
                                 << QStringList{"", "built-in serial port",
                                                "CH340 USB serial (1a86:7523)",
                                                "/dev/ttyUSB0, same name in any USB socket"};
    }
    void portDialogSaysWhatEachDeviceIs() {
        QFETCH(int, language);
        QFETCH(QStringList, descriptions);
        MachineFixture m(CableMachine, language);
        ProgramFixture& f = m.f;
        PortDialog& dialog = f.program.portDialog();
        f.program.runCommand(Command::PortSetup);
        QVERIFY(ShowActive(&dialog));
        // The paths stay the items; the stable name follows them.
        QCOMPARE(Items(dialog.portBox()),
                 (QStringList{"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0", kStable}));
        QCOMPARE(Descriptions(dialog.portBox()), descriptions);

        // Choosing the stable name stores it, and the next opening preselects it.
        dialog.portBox()->setCurrentIndex(3);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(f.program.session().settings.PortName()), kStable);
        f.program.runCommand(Command::PortSetup);
        QCOMPARE(dialog.portBox()->currentText(), kStable);
        dialog.reject();
    }

    void openFailureSaysWhyUnderTheFixedLine_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("secondLine");
        QTest::newRow("Chinese")
            << int(Language::Chinese)
            << QStringLiteral(
                   "盲文显示程序 brltty（进程 812）抢占了写频线 CH340 (1a86:7523)，串口随即消失。"
                   "解决：sudo apt remove brltty");
        QTest::newRow("English") << int(Language::English)
                                 << QStringLiteral(
                                        "The braille display program brltty (process 812) claims "
                                        "the cable CH340 (1a86:7523), so its serial port goes "
                                        "away. Fix: sudo apt remove brltty");
    }
    void openFailureSaysWhyUnderTheFixedLine() {
        QFETCH(int, language);
        QFETCH(QString, secondLine);
        MachineFixture m(BrlttyMachine, language);
        ProgramFixture& f = m.f;
        // Missing on the fake machine and on this one: what took the cable is the cause.
        UsePort(f.program, "/dev/ttyUSB97");
        ReadDialog& read = f.program.readDialog();
        f.program.runCommand(Command::ReadFromRadio);
        QVERIFY(ShowActive(&read));
        QTest::mouseClick(read.startButton(), Qt::LeftButton);
        QCOMPARE(f.answers.shown().size(), size_t(1));
        const QStringList lines = f.answers.shown()[0].text.split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("打开串口失败"));
        QVERIFY2(lines[1].startsWith(secondLine), qPrintable(lines[1]));
        QCOMPARE(f.answers.shown()[0].caption, QStringLiteral("错误"));
        QVERIFY(!f.program.radioLink().comm().IsOpen());
    }

    void openFailureWithoutAKnownCauseKeepsOneLine() {
        // A port that is there and free, but is no serial device: nothing to explain.
        TempDir dir;
        FakeMachine machine(dir.path());
        ProgramFixture f;
        f.program.session().machineRoot = "/";
        UsePort(f.program, dir.Path("plain-file"));
        WriteFile(dir.Path("plain-file"), "");
        ReadDialog& read = f.program.readDialog();
        f.program.runCommand(Command::ReadFromRadio);
        QVERIFY(ShowActive(&read));
        QTest::mouseClick(read.startButton(), Qt::LeftButton);
        QCOMPARE(f.answers.shown().size(), size_t(1));
        QCOMPARE(f.answers.shown()[0].text, QStringLiteral("打开串口失败"));
    }
};

QTEST_MAIN(PortTroubleTest)
#include "tst_port_trouble.moc"
