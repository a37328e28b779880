// The read dialog against a radio simulator that misbehaves at the line: a radio that answers
// late (one connection prompt at a time, however long it stays open) and a line that drops while
// the radio is to answer the password (the connection prompt, not "密码错误！").
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "link/clone_transfer.h"
#include "link/serial_port.h"
#include "support/qt/transfer_helpers.h"
#include "support/qt/ui_harness.h"
#include "support/radiosim_process.h"
#include "ui/language_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/password_field.h"
#include "ui/radio_link.h"
#include "ui/read_dialog.h"

using namespace fw;
using namespace fw::test;

namespace {

const QString kPromptZh = QStringLiteral("请检查所有连线和端口设置");
const QString kPromptEn = QStringLiteral("Please check the connection and the port setting");
const QString kWrongPassword = QStringLiteral("密码错误！");

// Every message box the program opens, answered as a user would after `holdMs` of reading it;
// the boxes open at once are counted.
struct HeldBoxes {
    HeldBoxes(Program& program, int holdMs) : messages(program.session().messages) {
        messages.setAnswerer([this, holdMs](const MessageRequest& r) {
            shown.push_back(r.text);
            deepest = std::max(deepest, ++open);
            QTest::qWait(holdMs);  // a modal box keeps the events running
            --open;
            return r.escapeButton;
        });
    }
    ~HeldBoxes() {
        messages.setAnswerer([](const MessageRequest& r) { return r.escapeButton; });
    }
    int Count(const QString& text) const { return static_cast<int>(shown.count(text)); }
    MessageBoxes& messages;
    QStringList shown;
    int open = 0;
    int deepest = 0;
};

void ChooseEnglish(Program& program) {
    program.runCommand(Command::LanguageSetup);
    LanguageDialog& dialog = program.languageDialog();
    QVERIFY(ShowActive(&dialog));
    dialog.languageList()->setFocus();
    PressKey(Qt::Key_Down);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QCOMPARE(program.session().language, Language::English);
}

// The program's port on the simulator's line, in the interface language asked for.
void Connect(Program& program, const RadioSimProcess& sim, bool english) {
    if (english)
        ChooseEnglish(program);
    UsePort(program, sim.Path());
}

// After the transfer: the main window usable again, the Read button released, the port closed.
void ExpectHandedBack(Program& program) {
    QVERIFY(program.mainWindow().isEnabled());
    QVERIFY(!program.mainWindow().readPressed());
    QVERIFY(!program.radioLink().comm().IsOpen());
}

// Presses the read dialog's start button; `atPasswordStep` runs once the transfer waits for the
// password reply. The outcome, or nullopt when the transfer did not end.
std::optional<TransferOutcome> Read(Program& program, const QString& password,
                                    const std::function<void()>& atPasswordStep = {}) {
    ReadDialog& read = program.readDialog();
    program.runCommand(Command::ReadFromRadio);
    if (!ShowActive(&read))
        return std::nullopt;
    read.passwordField()->setFocus();
    TypeKeys(password);
    QSignalSpy ended(&program.radioLink(), &RadioLink::transferEnded);
    QTest::mouseClick(read.startButton(), Qt::LeftButton);
    if (atPasswordStep) {
        if (!QTest::qWaitFor(
                [&] {
                    return program.radioLink().transfer().Step() == TransferStep::WaitPasswordReply;
                },
                5000))
            return std::nullopt;
        QTest::qWait(100);
        atPasswordStep();
    }
    if (ended.isEmpty() && !ended.wait(60000))
        return std::nullopt;
    return ended.first().first().value<TransferOutcome>();
}

}  // namespace

class LinkFaultsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    // Each block reply, with its line time, arrives after the 500 ms countdown. The prompt stays
    // open 1.5 s while the read goes on underneath; the expiries meanwhile open no other.
    void lateRadioOpensOnePromptAtATime() {
        for (const bool english : {false, true}) {
            RadioSimProcess sim({"--delay-ms", "400"});
            QVERIFY2(sim.Started(), sim.Error().c_str());
            ProgramFixture f;
            Connect(f.program, sim, english);
            HeldBoxes boxes(f.program, 1500);
            const auto outcome = Read(f.program, "");
            QVERIFY(outcome.has_value());
            QCOMPARE(*outcome, TransferOutcome::GaveUp);
            QCOMPARE(boxes.Count(english ? kPromptEn : kPromptZh), 1);
            QCOMPARE(boxes.deepest, 1);
            ExpectHandedBack(f.program);
        }
    }

    void lineClosedAtThePasswordStepIsNoWrongPassword_data() {
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<bool>("english");
        QTest::newRow("hang-up, Chinese") << true << false;
        QTest::newRow("hang-up, English") << true << true;
        QTest::newRow("port error, Chinese") << false << false;
        QTest::newRow("port error, English") << false << true;
    }

    // The radio closes the line after answering the handshake, or its end of the line vanishes
    // while it is to answer the password.
    void lineClosedAtThePasswordStepIsNoWrongPassword() {
        QFETCH(bool, hangUp);
        QFETCH(bool, english);
        RadioSimProcess sim(hangUp ? std::vector<std::string>{"--no-pace", "--hangup-after", "1"}
                                   : std::vector<std::string>{"--no-pace", "--password", "9"});
        QVERIFY2(sim.Started(), sim.Error().c_str());
        ProgramFixture f;
        Connect(f.program, sim, english);
        HeldBoxes boxes(f.program, 0);
        std::function<void()> kill;
        if (!hangUp)
            kill = [&sim] { sim.Kill(); };
        const auto outcome = Read(f.program, "8", kill);
        QVERIFY(outcome.has_value());
        QCOMPARE(*outcome, TransferOutcome::LineClosed);
        QCOMPARE(boxes.shown, QStringList{english ? kPromptEn : kPromptZh});
        QCOMPARE(boxes.Count(kWrongPassword), 0);
        ExpectHandedBack(f.program);
    }

    // The control: on a healthy line a radio silent at the password step refused it.
    void silentRadioAtThePasswordStepIsAWrongPassword() {
        RadioSimProcess sim({"--no-pace", "--password", "9"});
        QVERIFY2(sim.Started(), sim.Error().c_str());
        ProgramFixture f;
        Connect(f.program, sim, false);
        HeldBoxes boxes(f.program, 0);
        const auto outcome = Read(f.program, "8");
        QVERIFY(outcome.has_value());
        QCOMPARE(*outcome, TransferOutcome::PasswordRejected);
        QCOMPARE(boxes.shown, QStringList{kWrongPassword});
        ExpectHandedBack(f.program);
    }
};

QTEST_MAIN(LinkFaultsTest)
#include "tst_link_faults.moc"
