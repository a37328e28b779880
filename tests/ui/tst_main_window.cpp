// The main window driven as a user drives it: typing into the channel grid, the commands of the
// menu and the shortcuts, the status bar.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "support/qt/ui_harness.h"
#include "ui/channel_grid.h"
#include "ui/dtmf_dialog.h"
#include "ui/features_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/plan_history.h"

using namespace fw;
using namespace fw::test;

namespace {

// Maps a one-based grid row to the plan's zero-based channel list, so row 1 is Channels[0]. Grid
// row 0 holds the column titles, as the New test reads from item(0, 1). A reference is returned,
// so tests can also change a channel in place.
ChannelEntry& Row(ProgramFixture& f, int row) {
    return f.program.session().plan.Channels[row - 1];
}

// Types into a grid cell and presses `commit` (Enter by default).
void EnterCell(ChannelGrid* grid, int row, int column, const QString& keys,
               Qt::Key commit = Qt::Key_Return) {
    grid->setCurrentCell(row, column);
    // The grid takes the focus so that the typed keys open an editor in the current cell. The
    // tests that follow check the result through isEditing and the plan.
    grid->setFocus();
    TypeKeys(keys);
    PressKey(commit);
}

// Reads the text of whatever editor holds the focus: a line edit gives its text and a pick list
// its current item. "?" stands for an open edit whose editor is neither kind, so a comparison
// fails instead of matching. An empty string means no edit is open.
QString EditorText(ChannelGrid* grid) {
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focus))
        return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->currentText();
    return grid->isEditing() ? QStringLiteral("?") : QString();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before the test slots, so every window the tests create gets the same look.
    void initTestCase() { ApplyLook(*qApp); }

    // One RX frequency typed into an empty row fills every other column of that row. "145.5" is
    // stored with five decimals as "145.50000", the TX frequency takes the same value, and each
    // remaining column gets its default text.
    void firstFrequencyFillsTheRow() {
        ProgramFixture f;
        EnterCell(f.program.mainWindow().grid(), 1, kColRxFrequency, "145.5");
        const ChannelEntry& row = Row(f, 1);
        const std::string expected[] = {"145.50000", "145.50000", G("无"),       G("无"), G("高"),
                                        G("宽带"),   G("有"),     G("特殊信令"), G("关")};
        // Column 0 is the channel number, so column c is checked against expected[c - 1]. The row
        // is indexed by column through its operator[].
        for (int c = 1; c < kColumnCount; ++c)
            QCOMPARE(row[c], expected[c - 1]);
        // The grid shows what the plan holds.
        QCOMPARE(f.program.mainWindow().grid()->item(1, kColSignallingMode)->text(),
                 QStringLiteral("特殊信令"));
        // The fill raises no message box.
        QVERIFY(f.answers.shown().empty());
    }

    // The tone editor upper-cases each key as it is typed, so "d23n" shows "D23N" while the edit
    // is still open. On commit the plan stores "D023N", with the digits widened to three.
    void toneKeysAreUpperCasedPerKey() {
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        EnterCell(grid, 1, kColRxFrequency, "145.5");
        grid->setCurrentCell(1, kColRxTone);
        grid->setFocus();
        TypeKeys("d23n");
        QCOMPARE(EditorText(grid), QStringLiteral("D23N"));
        PressKey(Qt::Key_Return);
        QVERIFY(!grid->isEditing());
        QCOMPARE(Row(f, 1).RxTone, std::string("D023N"));
    }

    // Each row names a column and keys it must ignore. The frequency columns ignore letters and
    // signs, while TX power and PTT ID take no typed key at all, not even the Return written as
    // "\r".
    void filteredKeysChangeNothing_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::newRow("letters in RX frequency") << int(kColRxFrequency) << "abx";
        QTest::newRow("letters in TX frequency") << int(kColTxFrequency) << "e-+";
        QTest::newRow("anything in TX power") << int(kColTxPower) << "1a.\r";
        QTest::newRow("anything in PTT ID") << int(kColPttId) << "x9 \r";
    }
    // Row 1 is filled first so that the checked columns hold values. After the keys, no editor may
    // be open and the channel must compare equal to the copy taken before.
    void filteredKeysChangeNothing() {
        QFETCH(int, column);
        QFETCH(QString, keys);
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        EnterCell(grid, 1, kColRxFrequency, "145.5");
        const ChannelEntry before = Row(f, 1);
        grid->setCurrentCell(1, column);
        grid->setFocus();
        TypeKeys(keys);
        QVERIFY(!grid->isEditing());
        QCOMPARE(Row(f, 1), before);
    }

    // F2 opens the pick list on TX power. Down steps through its items, and Return is swallowed
    // without ending the edit, so the plan keeps the first value. Right then commits the item
    // shown and moves on to the bandwidth column.
    void enterInAPickListDoesNotCommit() {
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        EnterCell(grid, 1, kColRxFrequency, "145.5");
        grid->setCurrentCell(1, kColTxPower);
        grid->setFocus();
        PressKey(Qt::Key_F2);
        QVERIFY(grid->isEditing());
        PressKey(Qt::Key_Down);  // steps to the next item
        PressKey(Qt::Key_Return);
        QVERIFY(grid->isEditing());
        QCOMPARE(Row(f, 1).TxPower, G("高"));
        PressKey(Qt::Key_Right);  // a pick list commits on Left or Right
        QVERIFY(!grid->isEditing());
        QCOMPARE(Row(f, 1).TxPower, G("低"));
        QCOMPARE(grid->currentColumn(), int(kColBandwidth));
    }

    // Each row gives a key that ends an edit in row 2's RX frequency, and the cell that must be
    // current afterwards. Down lands on row 3 and Up on row 1. Right, with the caret after the
    // last digit, lands on the TX frequency of the same row.
    void commitTriggers_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::newRow("Down") << int(Qt::Key_Down) << 3 << int(kColRxFrequency);
        QTest::newRow("Up") << int(Qt::Key_Up) << 1 << int(kColRxFrequency);
        QTest::newRow("Right at the end") << int(Qt::Key_Right) << 2 << int(kColTxFrequency);
    }
    // "99" lies below the range and is stored as "100.00000", raised to 100, the low end of the
    // 100-600 MHz range the status bar shows. Each commit key must give that same value.
    void commitTriggers() {
        QFETCH(int, key);
        QFETCH(int, row);
        QFETCH(int, column);
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        EnterCell(grid, 2, kColRxFrequency, "99", Qt::Key(key));
        QVERIFY(!grid->isEditing());
        QCOMPARE(Row(f, 2).RxFrequency, std::string("100.00000"));
        QCOMPARE(grid->currentRow(), row);
        QCOMPARE(grid->currentColumn(), column);
    }

    // With "12" typed, the first Left only moves the caret. After Home the caret is at the start,
    // so Left commits and moves to the RX frequency column.
    void leftCommitsOnlyAtTheStart() {
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        grid->setCurrentCell(1, kColTxFrequency);
        grid->setFocus();
        TypeKeys("12");
        PressKey(Qt::Key_Left);  // caret moves inside the text
        QVERIFY(grid->isEditing());
        PressKey(Qt::Key_Home);
        PressKey(Qt::Key_Left);
        QVERIFY(!grid->isEditing());
        QCOMPARE(grid->currentColumn(), int(kColRxFrequency));
        // A TX frequency in a row without RX frequency is removed at once.
        QCOMPARE(Row(f, 1).TxFrequency, std::string());
    }

    // Typing "650" into row 4 and then clicking in row 6 ends the edit. The value is capped at
    // "600.00000", and the TX frequency is copied from it as in the first test.
    void clickOnAnotherCellCommits() {
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        grid->setCurrentCell(4, kColRxFrequency);
        grid->setFocus();
        TypeKeys("650");
        // The click goes to the centre of the TX power cell in row 6, in viewport coordinates,
        // since the viewport is the widget the click is sent to.
        const QRect target = grid->visualRect(grid->model()->index(6, kColTxPower));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center());
        QVERIFY(!grid->isEditing());
        QCOMPARE(Row(f, 4).RxFrequency, std::string("600.00000"));
        QCOMPARE(Row(f, 4).TxFrequency, std::string("600.00000"));
    }

    // Entering "438.5" fills row 3, which the PTT ID check confirms before the clear. F2 opens the
    // editor with the current text, Ctrl+A and Backspace empty it, and Return commits the empty
    // value. Every column after the number then holds an empty string, while the channel number
    // stays "3".
    void clearingTheRxFrequencyEmptiesTheRow() {
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        EnterCell(grid, 3, kColRxFrequency, "438.5");
        QVERIFY(!Row(f, 3).PttId.empty());
        grid->setCurrentCell(3, kColRxFrequency);
        grid->setFocus();
        PressKey(Qt::Key_F2);
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Backspace);
        PressKey(Qt::Key_Return);
        for (int c = 1; c < kColumnCount; ++c)
            QCOMPARE(Row(f, 3)[c], std::string());
        QCOMPARE(Row(f, 3).ChannelNumber, std::string("3"));
    }

    // A lone "." is refused with an error box. QTRY_COMPARE waits because the box can arrive after
    // the key events return. The text stays in both the plan and the grid cell instead of being
    // reverted or cleared.
    void aLonePointShowsTheFloatingPointMessage() {
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        EnterCell(grid, 1, kColRxFrequency, ".");
        QTRY_COMPARE(f.answers.shown().size(), size_t(1));
        const MessageRequest& shown = f.answers.shown().front();
        QCOMPARE(shown.text, QStringLiteral("'.' is not a valid floating point value"));
        QCOMPARE(shown.icon, MessageIcon::Error);
        QCOMPARE(Row(f, 1).RxFrequency, std::string("."));
        QCOMPARE(grid->item(1, kColRxFrequency)->text(), QStringLiteral("."));
    }

    // Each row pairs a language with the button the scripted answer gives. The Chinese question
    // offers Ok and Cancel, the English one Yes and No, and the first button of each pair accepts
    // the reset.
    void newAsksAndResets_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("Chinese OK") << int(Language::Chinese) << int(MessageButton::Ok) << true;
        QTest::newRow("Chinese Cancel")
            << int(Language::Chinese) << int(MessageButton::Cancel) << false;
        QTest::newRow("English Yes") << int(Language::English) << int(MessageButton::Yes) << true;
        QTest::newRow("English No") << int(Language::English) << int(MessageButton::No) << false;
    }
    // Changes the plan in several places (a grid row, the DTMF ID code, a feature flag and both
    // remembered file names) so that a reset can be told apart from a refused one.
    void newAsksAndResets() {
        QFETCH(int, language);
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        ProgramFixture f;
        Session& s = f.program.session();
        MainWindow& main = f.program.mainWindow();
        s.language = Language(language);
        EnterCell(main.grid(), 5, kColRxFrequency, "146");
        s.plan.Dtmf.IdCode = "12345";
        // Features are read per language, so the flag changed here belongs to the session's
        // current language.
        s.plan.Features(s.language).Beep = false;
        s.fileNames = {"/tmp/a.qz", "/tmp/b.qz"};
        // This copy is both what a refusal must leave unchanged and the start from which the
        // expected reset is built.
        const ChannelPlan before = s.plan;
        // As if saved: New asks only its own question.
        f.program.history().markSaved();

        f.answers.setNextAnswer(MessageButton(answer));
        PressKey(Qt::Key_N, Qt::ControlModifier);

        // Exactly one box is shown, with the texts and buttons of the session's language.
        QCOMPARE(f.answers.shown().size(), size_t(1));
        const MessageRequest& box = f.answers.shown().front();
        if (s.language == Language::Chinese) {
            QCOMPARE(box.text, QStringLiteral("所有数据将被清空?"));
            QCOMPARE(box.caption, QStringLiteral("提示"));
            QVERIFY((box.buttons == std::vector{MessageButton::Ok, MessageButton::Cancel}));
        } else {
            QCOMPARE(box.text, QStringLiteral("All Data Will Be Cleared?"));
            QVERIFY((box.buttons == std::vector{MessageButton::Yes, MessageButton::No}));
        }
        QCOMPARE(box.icon, MessageIcon::Warning);
        // Declined or not, the next file dialogs offer no name.
        QCOMPARE(s.fileNames.open, QStringLiteral(" "));
        QCOMPARE(s.fileNames.save, QStringLiteral(" "));
        if (!cleared) {
            QCOMPARE(s.plan, before);
            return;
        }
        // The expected plan is the old one passed through ResetPlan, so the test follows whatever
        // ResetPlan keeps or clears rather than listing fields.
        ChannelPlan expected = before;
        ResetPlan(expected, s.language);
        QCOMPARE(s.plan, expected);
        // The grid is refreshed from the reset plan: row 5 is empty again, its number cell still
        // shows "5", and the header row still shows its title.
        QCOMPARE(main.grid()->item(5, kColRxFrequency)->text(), QString());
        QCOMPARE(main.grid()->item(5, 0)->text(), QStringLiteral("5"));
        QCOMPARE(main.grid()->item(0, 1)->text(), QStringLiteral("接收频率"));
        // The features dialog follows the reset plan as well, so the beep box turned off before is
        // checked again.
        auto* beep = f.program.featuresDialog(s.language).control(FeatureRole::Beep);
        QVERIFY(static_cast<QAbstractButton*>(beep)->isChecked());
    }

    // An edit still open when Ctrl+N is pressed is committed first. So "145" reaches the plan as
    // "145.00000" even though New itself is declined.
    void newCommitsAnOpenEditFirst() {
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        grid->setCurrentCell(1, kColRxFrequency);
        grid->setFocus();
        TypeKeys("145");
        PressKey(Qt::Key_N, Qt::ControlModifier);  // answered with Cancel
        QVERIFY(!grid->isEditing());
        QCOMPARE(Row(f, 1).RxFrequency, std::string("145.00000"));
    }

    // The print preview command has neither a visible menu item nor a visible tool button. Ctrl+P
    // from the grid must still run its handler exactly once.
    void hiddenPrintPreviewShortcutWorks() {
        ProgramFixture f;
        MainWindow& main = f.program.mainWindow();
        int previews = 0;
        f.program.setCommandHandler(Command::PrintPreview, [&] { ++previews; });
        QVERIFY(!main.menuAction(Command::PrintPreview)->isVisible());
        QVERIFY(!main.toolButton(Command::PrintPreview)->isVisible());
        main.grid()->setFocus();
        PressKey(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(previews, 1);
    }

    // Ctrl+X with an editor open reaches the window as Exit rather than acting inside the editor.
    // The edit is committed, so the plan counts as unsaved and one question is asked. Discard then
    // lets the window close, which emits closed once and hides it.
    void exitShortcutWinsWhileEditing() {
        ProgramFixture f;
        MainWindow& main = f.program.mainWindow();
        QSignalSpy closed(&main, &MainWindow::closed);
        main.grid()->setCurrentCell(1, kColRxFrequency);
        main.grid()->setFocus();
        TypeKeys("14");
        QVERIFY(main.grid()->isEditing());
        // The committed edit is unsaved: leaving asks first.
        f.answers.setNextAnswer(MessageButton::Discard);
        PressKey(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(closed.count(), 1);
        QVERIFY(!main.isVisible());
        QCOMPARE(f.answers.shown().size(), size_t(1));
    }

    // A click runs the read command's handler but leaves the pressed state alone. readPressed
    // stays false after the first click and stays true after setReadPressed(true) and a second
    // click, while the handler runs both times.
    void readAndWriteButtonsKeepTheirPressedState() {
        ProgramFixture f;
        MainWindow& main = f.program.mainWindow();
        int reads = 0;
        f.program.setCommandHandler(Command::ReadFromRadio, [&] { ++reads; });
        auto* read = static_cast<QAbstractButton*>(main.toolButton(Command::ReadFromRadio));
        QTest::mouseClick(read, Qt::LeftButton);
        QVERIFY(!main.readPressed());
        main.setReadPressed(true);
        QTest::mouseClick(read, Qt::LeftButton);
        QVERIFY(main.readPressed());
        QCOMPARE(reads, 2);
    }

    void statusBarFollowsTheTimer() {
        ProgramFixture f;
        MainWindow& main = f.program.mainWindow();
        // Freshly created windows show nothing until the first tick.
        MainWindow fresh(f.program.session());
        for (int p = 0; p < 3; ++p)
            QCOMPARE(fresh.statusText(p), QString());
        // QTRY_VERIFY waits for the main window's first tick, since part 2 is empty until then.
        QTRY_VERIFY(!main.statusText(2).isEmpty());
        // Part 0 is a space followed by the trimmed port name from the settings. Part 1 is the
        // frequency range, and part 2 starts with a space.
        QCOMPARE(main.statusText(0),
                 QLatin1Char(' ') +
                     QString::fromStdString(f.program.session().settings.PortName()).trimmed());
        QCOMPARE(main.statusText(1), QStringLiteral("  频率范围 [100-600MHz] "));
        QVERIFY(main.statusText(2).startsWith(QLatin1Char(' ')));
        // No call on the window follows the language change, so the English range text can only
        // come with a later tick, and QTRY_COMPARE waits for it.
        f.program.session().language = Language::English;
        QTRY_COMPARE(main.statusText(1), QStringLiteral("  Frequency [100-600MHz]"));
    }

    // A channel number changed in the plan shows after refreshFromPlan. Once the DTMF dialog and
    // then the main window have been activated, both the grid and the plan carry "1" again.
    void channelNumbersReturnOnActivation() {
        ProgramFixture f;
        MainWindow& main = f.program.mainWindow();
        f.program.session().plan.Channels[0].ChannelNumber = "99";
        main.refreshFromPlan();
        QCOMPARE(main.grid()->item(1, 0)->text(), QStringLiteral("99"));
        QVERIFY(ShowActive(&f.program.dtmfDialog()));
        QVERIFY(ShowActive(&main));
        QCOMPARE(main.grid()->item(1, 0)->text(), QStringLiteral("1"));
        QCOMPARE(f.program.session().plan.Channels[0].ChannelNumber, std::string("1"));
    }

    void unusableSettingsFileIsReportedAtStart() {
        // Writes bytes that are not settings into the config folder and starts a session on that
        // path.
        const QString path =
            QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + QStringLiteral("/bad-settings");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        static const char kRubbish[] = "\x00\xff not settings \x01";
        // The length is given explicitly because the literal holds a zero byte that would
        // otherwise end it early. The -1 leaves out the terminator the literal adds.
        file.write(QByteArray(kRubbish, sizeof kRubbish - 1));
        file.close();
        Session session(path.toStdString());
        // The scripted answers are attached before the window is built, since the report is raised
        // while MainWindow is being constructed.
        ScriptedAnswers answers(session.messages);
        MainWindow main(session);
        // Exactly one message is shown; it names the file path and carries the startup caption.
        QCOMPARE(answers.shown().size(), size_t(1));
        QVERIFY(answers.shown().front().text.contains(path));
        QCOMPARE(answers.shown().front().caption, QString::fromUtf8(kStartupTitle));
        // The program goes on, and the unreadable file is left as it was.
        QVERIFY(main.grid() != nullptr);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(kRubbish, sizeof kRubbish - 1));
    }

    // Raw bytes are written into the plan and pushed into row 1 with refreshRow. F2 then Right
    // ends the edit with nothing changed, and the stored bytes must be identical afterwards.
    void editingKeepsBytesThatAreNoText() {
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        EnterCell(grid, 1, kColRxFrequency, "145.5");
        Row(f, 1).SignallingMode = "\xFF\xFE";  // as a radio may hold it
        grid->refreshRow(1);
        grid->setCurrentCell(1, kColSignallingMode);
        grid->setFocus();
        PressKey(Qt::Key_F2);
        PressKey(Qt::Key_Right);  // commits without a change
        QVERIFY(!grid->isEditing());
        QCOMPARE(Row(f, 1).SignallingMode, std::string("\xFF\xFE"));
    }
};

// QTEST_MAIN supplies main, which creates the application object and runs every private slot. The
// .moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
