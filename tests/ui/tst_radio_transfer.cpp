// The read and write dialogs driven as a user drives them, against the radio simulator on a
// pseudo-terminal: password typing rules, a whole read and a whole write, a wrong password and
// a port that does not exist.
#include <QAction>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "image/codec.h"
#include "link/clone_transfer.h"
#include "link/serial_port.h"
#include "store/plan_file.h"
#include "support/qt/transfer_helpers.h"
#include "support/qt/ui_harness.h"
#include "support/radiosim_process.h"
#include "support/temp_dir.h"
#include "ui/channel_grid.h"
#include "ui/dtmf_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/password_field.h"
#include "ui/radio_link.h"
#include "ui/read_dialog.h"
#include "ui/write_dialog.h"

using namespace fw;
using namespace fw::test;

namespace {

// Root of the test data, fixed at build time by FW_TEST_DATA_DIR; the images and expected plan
// files below are found by appending "/name" to it.
const std::string kData = FW_TEST_DATA_DIR;

// True when any message the scripted answers recorded has exactly this text; a whole transfer can
// show more than one message, so these tests look for one text instead of checking the count or
// the order.
bool Shown(const ScriptedAnswers& answers, const QString& text) {
    for (const MessageRequest& r : answers.shown()) {
        if (r.text == text)
            return true;
    }
    return false;
}

// Opens the read or write dialog by its command, as its toolbar button does, and waits until it
// is the active window.
bool OpenActive(Program& program, Command command, TransferDialog& dialog) {
    program.runCommand(command);
    // ShowActive's result is handed back for the caller to QVERIFY, so a dialog that never becomes
    // active fails the test at once rather than letting later keystrokes land in another window.
    return ShowActive(&dialog);
}

}  // namespace

class RadioTransferTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before every test function, so each dialog is styled as the program styles it.
    void initTestCase() { ApplyLook(*qApp); }

    // Both dialogs are put in a used state first (progress 7 of 16, typed passwords, a checked
    // box), so the checks after opening show that opening resets them and not only that they start
    // empty.
    void openingFromToolbarAndMenuStartsFresh() {
        ProgramFixture f;
        MainWindow& main = f.program.mainWindow();
        ReadDialog& read = f.program.readDialog();
        read.setProgress(7, 16);
        read.passwordField()->setText("12");
        // The read dialog is opened by its toolbar button and the write dialog below by its menu
        // action, so both ways in are covered.
        QTest::mouseClick(main.toolButton(Command::ReadFromRadio), Qt::LeftButton);
        QVERIFY(read.isVisible());
        QCOMPARE(read.windowTitle(), QStringLiteral("从对讲机读取数据"));
        QCOMPARE(read.progressBar()->value(), 0);
        QCOMPARE(read.progressBar()->maximum(), 16);
        QVERIFY(read.passwordField()->text().isEmpty());
        QCOMPARE(read.passwordField()->echoMode(), QLineEdit::Password);
        // QTRY_COMPARE retries because focus reaches the password field through the event loop
        // after the dialog shows.
        QTRY_COMPARE(QApplication::focusWidget(), read.passwordField());

        WriteDialog& write = f.program.writeDialog();
        write.changePasswordBox()->setChecked(true);
        write.newPasswordField()->setText("1");
        main.menuAction(Command::WriteToRadio)->trigger();
        QVERIFY(write.isVisible());
        // The write progress bar's maximum is 50, against 16 for the read dialog above.
        QCOMPARE(write.progressBar()->maximum(), 50);
        QVERIFY(!write.changePasswordBox()->isChecked());
        QVERIFY(!write.changePasswordFlag());
        QVERIFY(write.newPasswordField()->text().isEmpty());
        QCOMPARE(write.startButton()->text(), QStringLiteral("写频"));
        QCOMPARE(write.cancelButton()->text(), QStringLiteral("取消"));
    }

    // Letters are upper-cased as they are typed ("1w" gives "1W"), while "b" is refused with a
    // message and leaves the text as it was; the filter therefore passes some letters and not
    // others.
    void passwordKeysAreFiltered() {
        ProgramFixture f;
        WriteDialog& write = f.program.writeDialog();
        QVERIFY(OpenActive(f.program, Command::WriteToRadio, write));
        write.passwordField()->setFocus();
        TypeKeys("1w");
        QCOMPARE(write.passwordField()->text(), QStringLiteral("1W"));
        QVERIFY(f.answers.shown().empty());
        TypeKeys("b");
        QCOMPARE(write.passwordField()->text(), QStringLiteral("1W"));
        QCOMPARE(f.answers.shown().size(), size_t(1));
        QCOMPARE(f.answers.shown()[0].text, QStringLiteral("只能输入数字！"));
        QCOMPARE(f.answers.shown()[0].caption, QStringLiteral("提示"));
        // Enter moves on to the new-password field.
        PressKey(Qt::Key_Return);
        // After Return the new-password field has focus, and it applies the same upper-casing, so
        // "a" gives "A".
        QCOMPARE(QApplication::focusWidget(), write.newPasswordField());
        TypeKeys("a");
        QCOMPARE(write.newPasswordField()->text(), QStringLiteral("A"));
    }

    // The seventh character typed into a field empties that field only; the first field keeps its
    // "123".
    void seventhCharacterEmptiesOnlyThatField() {
        ProgramFixture f;
        WriteDialog& write = f.program.writeDialog();
        QVERIFY(OpenActive(f.program, Command::WriteToRadio, write));
        write.passwordField()->setFocus();
        // The first field gets three digits first, so the test can show that overflowing the other
        // field does not touch it.
        TypeKeys("123");
        write.newPasswordField()->setFocus();
        TypeKeys("123456");
        QVERIFY(f.answers.shown().empty());
        TypeKeys("7");
        QVERIFY(write.newPasswordField()->text().isEmpty());
        QCOMPARE(write.passwordField()->text(), QStringLiteral("123"));
        QCOMPARE(f.answers.shown().size(), size_t(1));
        QCOMPARE(f.answers.shown()[0].text, QStringLiteral("长度超出6, 请重新输入！"));
    }

    void missingPortIsReportedAndNothingStarts() {
        ProgramFixture f;
        // The port path does not exist, so opening the port fails before any byte is sent.
        UsePort(f.program, "/dev/freqwriter-no-such-port");
        ReadDialog& read = f.program.readDialog();
        QVERIFY(OpenActive(f.program, Command::ReadFromRadio, read));
        read.passwordField()->setFocus();
        TypeKeys("1");
        QTest::mouseClick(read.startButton(), Qt::LeftButton);
        QCOMPARE(f.answers.shown().size(), size_t(1));
        // The fixed first line; a second one says why.
        QCOMPARE(f.answers.shown()[0].text.section('\n', 0, 0), QStringLiteral("打开串口失败"));
        QCOMPARE(f.answers.shown()[0].caption, QStringLiteral("错误"));
        // After the failure the port is closed, the main window is enabled again, the read button
        // is not held down and the dialog stays open for another try.
        QVERIFY(!f.program.radioLink().comm().IsOpen());
        QVERIFY(f.program.mainWindow().isEnabled());
        QVERIFY(!f.program.mainWindow().readPressed());
        QVERIFY(read.isVisible());
    }

    void readShowsTheRadiosChannels() {
        // The simulator holds password "1234AW" and the test gives "1234aw"; the two differ only
        // in case, yet the read below succeeds.
        RadioSimProcess sim({"--image", kData + "/radio_unusual.bin", "--password", "1234AW"});
        // If the simulator does not start, QVERIFY2 prints its error text.
        QVERIFY2(sim.Started(), sim.Error().c_str());
        ProgramFixture f;
        UsePort(f.program, sim.Path());
        // A DTMF field being edited is committed, then the dialog closes.
        f.program.runCommand(Command::Dtmf);
        // The DTMF dialog is checked as visible here, so that its being hidden after the read is
        // known to come from the read.
        QVERIFY(f.program.dtmfDialog().isVisible());

        ReadDialog& read = f.program.readDialog();
        QVERIFY(OpenActive(f.program, Command::ReadFromRadio, read));
        // RunTransfer fills in outcome; its bool result is checked on its own, apart from the
        // outcome it reports.
        TransferOutcome outcome{};
        QVERIFY(RunTransfer(f.program, read, "1234aw", &outcome));
        QCOMPARE(outcome, TransferOutcome::Succeeded);
        QVERIFY(Shown(f.answers, QStringLiteral("读取成功！")));
        QVERIFY(!f.program.dtmfDialog().isVisible());
        QVERIFY(f.program.mainWindow().isEnabled());
        QVERIFY(!f.program.mainWindow().readPressed());
        QVERIFY(read.isVisible());
        // After a successful read the progress bar is back at 0 and the port is closed.
        QCOMPARE(read.progressBar()->value(), 0);
        QVERIFY(!f.program.radioLink().comm().IsOpen());
        // The plan is the radio's memory, as the command-line decoder gives it.
        QCOMPARE(PlanFileText(f.program.session().plan, Language::Chinese),
                 ReadFile(kData + "/radio_unusual_zh.qz"));
        ChannelGrid* grid = f.program.mainWindow().grid();
        // Grid row 0 holds the column titles, so row 1 is the first channel and row 3 the third.
        QCOMPARE(grid->item(1, kColRxFrequency)->text(), QStringLiteral("435.12500"));
        QCOMPARE(grid->item(3, kColBandwidth)->text(), QStringLiteral("窄带"));
    }

    // One frequency is edited in the grid, the plan is written, and the memory the simulator saved
    // is decoded and compared with the program's plan channel by channel.
    void writePutsThePlanIntoTheRadio() {
        TempDir dir;
        const std::string saved = dir.Path("radio.bin");
        RadioSimProcess sim(
            {"--image", kData + "/radio_unusual.bin", "--save", saved, "--password", "000000"});
        QVERIFY2(sim.Started(), sim.Error().c_str());
        ProgramFixture f;
        UsePort(f.program, sim.Path());
        ChannelGrid* grid = f.program.mainWindow().grid();
        // Row 2 is the second channel, Channels[1], because row 0 holds the titles; typing
        // "146.52" and pressing Return commits the value, and the decoded radio gives "146.52000".
        grid->setCurrentCell(2, kColRxFrequency);
        grid->setFocus();
        TypeKeys("146.52");
        PressKey(Qt::Key_Return);

        WriteDialog& write = f.program.writeDialog();
        QVERIFY(OpenActive(f.program, Command::WriteToRadio, write));
        TransferOutcome outcome{};
        QVERIFY(RunTransfer(f.program, write, "000000", &outcome));
        QCOMPARE(outcome, TransferOutcome::Succeeded);
        QVERIFY(Shown(f.answers, QStringLiteral("写入成功！")));
        QVERIFY(!f.program.mainWindow().writePressed());
        // The simulator is stopped before its saved file is read.
        QVERIFY(sim.Stop());

        const std::string bytes = ReadFile(saved);
        // The file must be exactly 1024 bytes, because it is copied whole into a MemoryImage just
        // below.
        QCOMPARE(bytes.size(), size_t(1024));
        MemoryImage memory{};
        std::copy(bytes.begin(), bytes.end(), memory.begin());
        // The image is decoded over StartupPlan in Chinese, the language the session's plan is
        // compared in.
        ChannelPlan radio = StartupPlan();
        DecodeImage(memory, Language::Chinese, radio);
        const ChannelPlan& plan = f.program.session().plan;
        QCOMPARE(radio.Channels[1].RxFrequency, std::string("146.52000"));
        // Every one of the kChannelCount channels is compared, not just the edited one, so the
        // write is shown to change nothing else.
        for (int ch = 0; ch < kChannelCount; ++ch)
            QCOMPARE(radio.Channels[ch], plan.Channels[ch]);
    }

    void wrongPasswordLeavesTheReadDialogReady() {
        // --no-pace makes the simulator send without per-byte line timing, so the rejection
        // arrives quickly.
        RadioSimProcess sim({"--password", "123456", "--no-pace"});
        QVERIFY2(sim.Started(), sim.Error().c_str());
        ProgramFixture f;
        UsePort(f.program, sim.Path());
        ReadDialog& read = f.program.readDialog();
        QVERIFY(OpenActive(f.program, Command::ReadFromRadio, read));
        TransferOutcome outcome{};
        // "654321" is not the simulator's "123456", so the radio refuses it and the dialog reports
        // it.
        QVERIFY(RunTransfer(f.program, read, "654321", &outcome));
        QCOMPARE(outcome, TransferOutcome::PasswordRejected);
        QVERIFY(Shown(f.answers, QStringLiteral("密码错误！")));
        QVERIFY(read.isVisible());
        // The dialog's focus; the offscreen platform does not activate a window shown again.
        QCOMPARE(read.focusWidget(), read.passwordField());
        // After the rejection neither transfer button is held down, the main window is enabled and
        // the port is closed.
        QVERIFY(!f.program.mainWindow().readPressed());
        QVERIFY(!f.program.mainWindow().writePressed());
        QVERIFY(f.program.mainWindow().isEnabled());
        QVERIFY(!f.program.radioLink().comm().IsOpen());
    }

    void closingTheDialogClosesThePort() {
        // A silent simulator drops every reply, so the read started here never finishes on its
        // own.
        RadioSimProcess sim({"--silent", "--no-pace"});
        QVERIFY2(sim.Started(), sim.Error().c_str());
        ProgramFixture f;
        UsePort(f.program, sim.Path());
        ReadDialog& read = f.program.readDialog();
        QVERIFY(OpenActive(f.program, Command::ReadFromRadio, read));
        QTest::mouseClick(read.startButton(), Qt::LeftButton);
        // Pressing start opens the port at once; pressing cancel must close both the dialog and
        // the port.
        QVERIFY(f.program.radioLink().comm().IsOpen());
        QTest::mouseClick(read.cancelButton(), Qt::LeftButton);
        QVERIFY(!read.isVisible());
        QVERIFY(!f.program.radioLink().comm().IsOpen());
        // The silent radio's countdown still ends the transfer: the prompt is cancelled.
        QSignalSpy ended(&f.program.radioLink(), &RadioLink::transferEnded);
        // Waits up to 5 seconds for transferEnded, then checks that the main window was enabled
        // again.
        QVERIFY(ended.wait(5000));
        QVERIFY(f.program.mainWindow().isEnabled());
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// Q_OBJECT is declared in this .cpp.
QTEST_MAIN(RadioTransferTest)
#include "tst_radio_transfer.moc"
