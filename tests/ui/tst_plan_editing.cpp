// Editing the plan as a user does, in both interface languages: undo and redo of grid cells,
// dialog fields, pastes, clears, Open and New; copy, paste and clear in the grid; the question
// before an unsaved plan is left by Exit, Ctrl+X, closing, New or Open.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "store/plan_file.h"
#include "support/qt/ui_harness.h"
#include "support/qt/transfer_helpers.h"
#include "support/radiosim_process.h"
#include "support/temp_dir.h"
#include "ui/channel_grid.h"
#include "ui/dtmf_dialog.h"
#include "ui/features_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/plan_history.h"
#include "ui/read_dialog.h"
#include "ui/text/edit_texts.h"

using namespace fw;
using namespace fw::test;

namespace {

// A program started in `language`, its grid holding the focus.
struct Editing {
    // Declared before grid because members are built in declaration order, and grid's initializer
    // reads f's main window.
    ProgramFixture f;
    ChannelGrid* grid;
    // startInLanguage runs before the window is shown. ShowActive and QTRY_VERIFY then wait until
    // the window is active and the grid really holds the focus, since focus changes arrive through
    // the event loop.
    explicit Editing(Language language) : grid(f.program.mainWindow().grid()) {
        f.program.startInLanguage(language);
        QVERIFY(ShowActive(&f.program.mainWindow()));
        grid->setFocus();
        QTRY_VERIFY(grid->hasFocus());
    }
    ChannelPlan& plan() { return f.program.session().plan; }
    // Channels are numbered from 1, so channel n is Channels[n - 1].
    ChannelEntry& row(int channel) { return plan().Channels[channel - 1]; }
    Language language() { return f.program.session().language; }
    // Types into a cell and commits with Return. processEvents lets events posted by the commit
    // run before the test reads the plan or the grid.
    void enter(int channel, int column, const QString& keys) {
        grid->setCurrentCell(channel, column);
        grid->setFocus();
        TypeKeys(keys);
        PressKey(Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Sends a key to whichever widget holds the focus, an open editor or a dialog field included.
    // Ctrl is the default, so key(Qt::Key_Z) is Ctrl+Z; pass Qt::NoModifier for a plain key.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QCoreApplication::processEvents();
    }
    // Clicks the channel number cell, which selects the whole row. With Shift it extends the
    // selection from the row clicked before.
    void clickNumber(int channel, Qt::KeyboardModifiers m = Qt::NoModifier) {
        const QPoint at = grid->visualItemRect(grid->item(channel, kColChannelNumber)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, m, at);
    }
    // The texts the grid shows in a channel's row, number included.
    QStringList shown(int channel) {
        QStringList out;
        for (int c = 0; c < kColumnCount; ++c)
            out << grid->item(channel, c)->text();
        return out;
    }
};

// The languages every editing test runs in.
void LanguageRows() {
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << int(Language::Chinese);
    QTest::newRow("English") << int(Language::English);
}

// The TX power text for the low setting, which the plan holds differently in each language.
std::string LowPower(Language language) {
    return language == Language::Chinese ? G("低") : "Low";
}

}  // namespace

class PlanEditingTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    void undoAndRedoGridEdits_data() { LanguageRows(); }
    // Three edits make three steps. The first Ctrl+Z takes back only row 2's TX entry, which
    // returns to "146.00000" (the value copied from the RX frequency) rather than to empty. The
    // next two undo the RX entries, and an undo with nothing left changes nothing.
    void undoAndRedoGridEdits() {
        QFETCH(int, language);
        Editing e{Language(language)};
        const ChannelPlan start = e.plan();
        e.enter(1, kColRxFrequency, "145.5");
        const ChannelPlan one = e.plan();
        e.enter(2, kColRxFrequency, "146");
        e.enter(2, kColTxFrequency, "147");
        const ChannelPlan all = e.plan();
        QCOMPARE(e.row(2).TxFrequency, std::string("147.00000"));

        e.key(Qt::Key_Z);
        QCOMPARE(e.row(2).TxFrequency, std::string("146.00000"));
        QCOMPARE(e.grid->item(2, kColTxFrequency)->text(), QStringLiteral("146.00000"));
        e.key(Qt::Key_Z);
        QVERIFY(e.plan() == one);
        QVERIFY(e.grid->item(2, kColRxFrequency)->text().trimmed().isEmpty());
        e.key(Qt::Key_Z);
        QVERIFY(e.plan() == start);
        e.key(Qt::Key_Z);  // nothing more to undo
        QVERIFY(e.plan() == start);
        e.key(Qt::Key_Y);
        QVERIFY(e.plan() == one);
        // Ctrl+Shift+Z redoes just as Ctrl+Y does. With one press of each, both row 2 steps return
        // and the plan equals all.
        e.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        e.key(Qt::Key_Y);
        QVERIFY(e.plan() == all);
        QCOMPARE(e.shown(2)[kColTxFrequency], QStringLiteral("147.00000"));
        // A new edit after an undo drops what could have been redone.
        e.key(Qt::Key_Z);
        // After the undo, row 2's TX reads "146.00000" again. Because the channel 5 edit comes in
        // between, Ctrl+Y finds nothing to redo and that value stays.
        e.enter(5, kColRxFrequency, "150");
        e.key(Qt::Key_Y);
        QCOMPARE(e.row(2).TxFrequency, std::string("146.00000"));
        QCOMPARE(e.row(5).RxFrequency, std::string("150.00000"));
        QVERIFY(e.f.answers.shown().empty());
    }

    void typingIntoADialogFieldIsOneStep_data() { LanguageRows(); }
    // Select-all, then "4321", then Tab: four keys and a focus change make a single step,
    // committed when the field loses the focus. The check box click is the second step. So the
    // first Ctrl+Z reverts only the box, and the second brings back the whole ID code, field text
    // included; Ctrl+Y refills the field.
    void typingIntoADialogFieldIsOneStep() {
        QFETCH(int, language);
        Editing e{Language(language)};
        DtmfDialog& dtmf = e.f.program.dtmfDialog();
        QVERIFY(ShowActive(&dtmf));
        const ChannelPlan start = e.plan();
        auto* id = static_cast<QLineEdit*>(dtmf.control(DtmfRole::IdCode));
        id->setFocus(Qt::TabFocusReason);
        id->selectAll();
        TypeKeys("4321");
        PressKey(Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(e.plan().Dtmf.IdCode, std::string("4321"));
        // A click on a check box is one more step.
        auto* sideTone = static_cast<QCheckBox*>(dtmf.control(DtmfRole::DtmfSideTone));
        const bool wasChecked = sideTone->isChecked();
        QTest::mouseClick(sideTone, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(sideTone->isChecked(), !wasChecked);

        e.key(Qt::Key_Z);
        QCOMPARE(sideTone->isChecked(), wasChecked);
        QCOMPARE(e.plan().Dtmf.IdCode, std::string("4321"));
        e.key(Qt::Key_Z);
        QVERIFY(e.plan() == start);
        QCOMPARE(id->text(), QString::fromStdString(start.Dtmf.IdCode));
        e.key(Qt::Key_Y);
        QCOMPARE(id->text(), QStringLiteral("4321"));
    }

    void pasteEntersEachCellByItsRules_data() { LanguageRows(); }
    void pasteEntersEachCellByItsRules() {
        QFETCH(int, language);
        Editing e{Language(language)};
        const Language l = e.language();
        const ChannelPlan start = e.plan();
        const QString low = QString::fromStdString(l == Language::Chinese ? "低" : "Low");
        // Four lines are pasted from channel 3's RX frequency on. Line one puts "145.5" in RX,
        // leaves three cells empty and puts the low power text in the fifth cell, TX power. "146"
        // fills channel 4, "abc" is refused so channel 5 stays as it was, and the last line, ended
        // by CR LF, fills RX and TX of channel 6.
        QApplication::clipboard()->setText(
            QStringLiteral("145.5\t\t\t\t%1\n146\nabc\n147\t148\r\n").arg(low));
        e.grid->setCurrentCell(3, kColRxFrequency);
        e.key(Qt::Key_V);
        QCOMPARE(e.row(3).RxFrequency, std::string("145.50000"));
        QVERIFY(IsEmptyText(e.row(3).TxFrequency));  // an empty cell: receive only
        QCOMPARE(e.row(3).TxPower, LowPower(l));
        QCOMPARE(e.row(4).RxFrequency, std::string("146.00000"));
        QVERIFY(e.row(5) == start.Channels[4]);  // refused, the row as it was
        QCOMPARE(e.row(6).RxFrequency, std::string("147.00000"));
        QCOMPARE(e.row(6).TxFrequency, std::string("148.00000"));
        QCOMPARE(e.shown(6)[kColTxFrequency], QStringLiteral("148.00000"));
        // The refused cell, reported with the grid's own message.
        QTRY_COMPARE(e.f.answers.shown().size(), size_t(1));
        QCOMPARE(e.f.answers.shown().front().text,
                 QStringLiteral("'abc' is not a valid floating point value"));
        // The whole paste is one step.
        e.key(Qt::Key_Z);
        QVERIFY(e.plan() == start);
    }

    void pasteStopsAtTheGridsEdges() {
        Editing e{Language::Chinese};
        const ChannelPlan start = e.plan();
        // Three rows of ten cells from channel 15 on: what lies beyond the grid is dropped.
        QString text;
        for (int r = 0; r < 3; ++r)
            text += QStringLiteral("145.5\t146\t\t\t\t\t\t\t\t\n");
        QApplication::clipboard()->setText(text);
        e.grid->setCurrentCell(15, kColRxFrequency);
        QTRY_VERIFY(e.grid->hasFocus());
        e.key(Qt::Key_V);
        QCOMPARE(e.row(15).RxFrequency, std::string("145.50000"));
        QCOMPARE(e.row(16).TxFrequency, std::string("146.00000"));
        // Cells cut off at the grid's edges are dropped without a message. Neither the channels
        // before the start nor the titles change.
        QVERIFY(e.f.answers.shown().empty());
        for (int ch = 1; ch <= 14; ++ch)
            QVERIFY(e.row(ch) == start.Channels[ch - 1]);
        QVERIFY(e.plan().Titles == start.Titles);
    }

    void pasteRefusesTextsOutsideAList_data() { LanguageRows(); }
    // A text that matches none of the pick list's items is refused. The channel stays unchanged,
    // and the message is the NotAChoice text of the session's language with "Huge" filled in.
    void pasteRefusesTextsOutsideAList() {
        QFETCH(int, language);
        Editing e{Language(language)};
        e.enter(1, kColRxFrequency, "145");
        const ChannelEntry before = e.row(1);
        QApplication::clipboard()->setText(QStringLiteral("Huge"));
        e.grid->setCurrentCell(1, kColTxPower);
        e.key(Qt::Key_V);
        QVERIFY(e.row(1) == before);
        QTRY_COMPARE(e.f.answers.shown().size(), size_t(1));
        QCOMPARE(e.f.answers.shown().front().text,
                 EditTextFor(EditText::NotAChoice, e.language()).arg("Huge"));
    }

    void copyARowAndPasteItElsewhere_data() { LanguageRows(); }
    // Clicking the number of channel 2 selects that row alone, as a single range. Ctrl+C then puts
    // its cells from the RX frequency on onto the clipboard, joined by tabs.
    void copyARowAndPasteItElsewhere() {
        QFETCH(int, language);
        Editing e{Language(language)};
        e.enter(2, kColRxFrequency, "145.25");
        e.enter(2, kColTxFrequency, "140");
        e.clickNumber(2);
        QCOMPARE(e.grid->selectedRanges().size(), 1);
        QCOMPARE(e.grid->selectedRanges().front().topRow(), 2);
        QCOMPARE(e.grid->selectedRanges().front().bottomRow(), 2);
        e.key(Qt::Key_C);
        const QStringList copied = QApplication::clipboard()->text().split('\t');
        QStringList expected = e.shown(2).mid(kColRxFrequency);
        // shown(2).mid starts at kColRxFrequency, so a column's index in expected is its constant
        // minus kColRxFrequency.
        expected.removeAt(kColScanAdd - kColRxFrequency);  // the hidden column stays out
        QCOMPARE(copied, expected);

        // Pasting at channel 9 must give a channel equal to channel 2 in every field except the
        // number, which stays 9.
        e.grid->setCurrentCell(9, kColRxFrequency);
        e.key(Qt::Key_V);
        QVERIFY(e.row(9) == [&] {
            ChannelEntry copy = e.row(2);
            copy.ChannelNumber = "9";
            return copy;
        }());
        QVERIFY(e.f.answers.shown().empty());
    }

    void deleteClearsTheSelectedCells_data() { LanguageRows(); }
    void deleteClearsTheSelectedCells() {
        QFETCH(int, language);
        Editing e{Language(language)};
        // Channels 4, 5 and 6 get RX frequencies 148, 149 and 150 (144 plus the channel).
        for (int ch : {4, 5, 6})
            e.enter(ch, kColRxFrequency, QString::number(144 + ch));
        const ChannelPlan filled = e.plan();
        // The TX cell alone: it empties, the row stays.
        e.grid->setCurrentCell(4, kColTxFrequency);
        // Delete on a single cell empties it without opening an editor.
        e.key(Qt::Key_Delete, Qt::NoModifier);
        QVERIFY(!e.grid->isEditing());
        QCOMPARE(e.row(4).RxFrequency, std::string("148.00000"));
        QVERIFY(IsEmptyText(e.row(4).TxFrequency));
        // Rows 5 and 6 by their numbers: emptied whole.
        e.clickNumber(5);
        e.clickNumber(6, Qt::ShiftModifier);
        e.key(Qt::Key_Delete, Qt::NoModifier);
        for (int ch : {5, 6}) {
            QVERIFY(IsEmptyText(e.row(ch).RxFrequency));
            QVERIFY(IsEmptyText(e.row(ch).PttId));
        }
        QVERIFY(e.f.answers.shown().empty());
        // The two deletes are undone in turn. The first Ctrl+Z brings back both rows emptied by
        // the one Delete, and the second brings back the TX cell of channel 4.
        e.key(Qt::Key_Z);
        QVERIFY(e.row(5) == filled.Channels[4]);
        QVERIFY(e.row(6) == filled.Channels[5]);
        e.key(Qt::Key_Z);
        QVERIFY(e.plan() == filled);
    }

    void newAndOpenAreUndoable_data() { LanguageRows(); }
    // Saving first makes the plan match a file. New is then accepted with the language's own
    // accept button, and its reset is a step that Ctrl+Z takes back, grid included.
    void newAndOpenAreUndoable() {
        QFETCH(int, language);
        Editing e{Language(language)};
        TempDir dir;
        e.enter(1, kColRxFrequency, "145");
        const ChannelPlan edited = e.plan();
        const std::string path = dir.Path("plan.qz");
        e.f.program.setFileChooser(
            [&](FileDialogMode, const QString&, QWidget*) { return QString::fromStdString(path); });
        // Ctrl+S saves through the stubbed chooser, so no file dialog opens.
        e.key(Qt::Key_S);
        e.f.answers.setNextAnswer(e.language() == Language::Chinese ? MessageButton::Ok
                                                                     : MessageButton::Yes);
        e.key(Qt::Key_N);
        QVERIFY(IsEmptyText(e.row(1).RxFrequency));
        e.key(Qt::Key_Z);
        QVERIFY(e.plan() == edited);
        QCOMPARE(e.shown(1)[kColRxFrequency], QStringLiteral("145.00000"));

        ChannelPlan other = edited;
        // Channels[7] is channel 8; this one changed value is what shows that Open took effect.
        other.Channels[7].RxFrequency = "430.00000";
        QVERIFY(SavePlanFile(other, e.language(), dir.Path("other.qz")).ok());
        e.f.program.setFileChooser([&](FileDialogMode, const QString&, QWidget*) {
            return QString::fromStdString(dir.Path("other.qz"));
        });
        // Undoing New left the plan unlike the saved file.
        e.f.answers.setNextAnswer(MessageButton::Discard);
        // Ctrl+O loads the other file once the leave question is answered with Discard. Open is a
        // step too: undo goes back to the edited plan and redo restores the file's value.
        e.key(Qt::Key_O);
        QCOMPARE(e.row(8).RxFrequency, std::string("430.00000"));
        e.key(Qt::Key_Z);
        QVERIFY(e.plan() == edited);
        e.key(Qt::Key_Y);
        QCOMPARE(e.row(8).RxFrequency, std::string("430.00000"));
    }

    void aWholeReadIsOneStep_data() { LanguageRows(); }
    void aWholeReadIsOneStep() {
        QFETCH(int, language);
        // The simulator serves a radio image and expects a password. The read dialog is later
        // given that password in lower case, and the read still succeeds.
        RadioSimProcess sim(
            {"--image", std::string(FW_TEST_DATA_DIR) + "/radio_unusual.bin", "--password", "1234AW"});
        QVERIFY2(sim.Started(), sim.Error().c_str());
        Editing e{Language(language)};
        UsePort(e.f.program, sim.Path());
        // This edit is the state that the read replaces and that the undo must bring back.
        e.enter(7, kColRxFrequency, "150");
        const ChannelPlan edited = e.plan();
        ReadDialog& read = e.f.program.readDialog();
        e.f.program.runCommand(Command::ReadFromRadio);
        QVERIFY(ShowActive(&read));
        TransferOutcome outcome{};
        QVERIFY(RunTransfer(e.f.program, read, "1234aw", &outcome));
        QCOMPARE(outcome, TransferOutcome::Succeeded);
        const ChannelPlan radio = e.plan();
        QVERIFY(radio != edited);
        // What the radio holds counts as saved.
        QVERIFY(!e.f.program.history().isModified());
        read.hide();
        QVERIFY(ShowActive(&e.f.program.mainWindow()));
        e.grid->setFocus();
        // The whole read is a single step. Undo restores the edited plan and the grid, and the
        // plan counts as modified again; redo brings back the radio's plan.
        e.key(Qt::Key_Z);
        QVERIFY(e.plan() == edited);
        QCOMPARE(e.shown(7)[kColRxFrequency], QStringLiteral("150.00000"));
        QVERIFY(e.f.program.history().isModified());
        e.key(Qt::Key_Y);
        QVERIFY(e.plan() == radio);
    }

    // Every pairing of the two languages with the five ways to leave, ten rows in all.
    void leavingAnUnsavedPlanAsks_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("how");
        for (Language l : {Language::Chinese, Language::English}) {
            for (const char* how : {"Ctrl+X", "Exit item", "close", "New", "Open"}) {
                QTest::addRow("%s, %s", l == Language::Chinese ? "Chinese" : "English", how)
                    << int(l) << QString::fromLatin1(how);
            }
        }
    }
    void leavingAnUnsavedPlanAsks() {
        QFETCH(int, language);
        QFETCH(QString, how);
        Editing e{Language(language)};
        MainWindow& main = e.f.program.mainWindow();
        QSignalSpy closed(&main, &MainWindow::closed);
        int opened = 0;
        // The chooser counts its calls and returns no name, as a cancelled dialog would, so Open
        // goes no further than the chooser.
        e.f.program.setFileChooser([&](FileDialogMode, const QString&, QWidget*) {
            ++opened;
            return std::optional<QString>();
        });
        // Performs the chosen way of leaving: Ctrl+X to the focused widget, the Exit menu action,
        // a close of the window, or the New or Open command run directly.
        const auto leave = [&] {
            if (how == "Ctrl+X")
                e.key(Qt::Key_X);
            else if (how == "Exit item")
                main.menuAction(Command::Exit)->trigger();
            else if (how == "close")
                main.close();
            else
                main.runCommand(how == "New" ? Command::New : Command::Open);
        };
        // Still open in the cell: committed first, then it counts as an edit.
        e.grid->setCurrentCell(3, kColRxFrequency);
        e.grid->setFocus();
        TypeKeys("150");

        // With Cancel, the question is asked once, offering Save, Discard and Cancel, and nothing
        // else happens. The edit is committed, the window stays visible and no file dialog opens.
        e.f.answers.setNextAnswer(MessageButton::Cancel);
        leave();
        QCOMPARE(e.f.answers.shown().size(), size_t(1));
        const MessageRequest& box = e.f.answers.shown().front();
        QCOMPARE(box.text, EditTextFor(EditText::LeaveQuestion, e.language()));
        QCOMPARE(box.caption, e.language() == Language::Chinese ? QStringLiteral("提示")
                                                                 : QStringLiteral("Confirm"));
        QVERIFY((box.buttons ==
                 std::vector{MessageButton::Save, MessageButton::Discard, MessageButton::Cancel}));
        QCOMPARE(e.row(3).RxFrequency, std::string("150.00000"));
        QCOMPARE(closed.count(), 0);
        QVERIFY(main.isVisible());
        QCOMPARE(opened, 0);

        // Asked once; Discard goes on with the command.
        e.f.answers.clear();
        e.f.answers.setNextAnswer(MessageButton::Discard);
        leave();
        QVERIFY(!e.f.answers.shown().empty());
        QCOMPARE(e.f.answers.shown().front().text,
                 EditTextFor(EditText::LeaveQuestion, e.language()));
        // What follows the question depends on the way out. Open reaches the chooser once, New
        // asks its own question as a second box, and the three ways of closing emit closed once.
        if (how == "Open")
            QCOMPARE(opened, 1);
        else if (how == "New")
            QCOMPARE(e.f.answers.shown().size(), size_t(2));  // New's own question follows
        else
            QCOMPARE(closed.count(), 1);
    }

    void saveFromTheQuestionSavesThenLeaves_data() { LanguageRows(); }
    void saveFromTheQuestionSavesThenLeaves() {
        QFETCH(int, language);
        Editing e{Language(language)};
        TempDir dir;
        MainWindow& main = e.f.program.mainWindow();
        QSignalSpy closed(&main, &MainWindow::closed);
        std::optional<QString> answer;
        // The chooser returns answer, captured by reference, so changing answer between the two
        // rounds changes what it gives.
        e.f.program.setFileChooser([&](FileDialogMode, const QString&, QWidget*) { return answer; });
        e.enter(2, kColRxFrequency, "151");

        // The save dialog cancelled: nothing saved, the window stays.
        e.f.answers.setNextAnswer(MessageButton::Save);
        // Save from the question with no name chosen saves nothing and keeps the window open.
        e.key(Qt::Key_X);
        QCOMPARE(closed.count(), 0);

        answer = QString::fromStdString(dir.Path("kept.qz"));
        e.f.answers.setNextAnswer(MessageButton::Save);
        e.key(Qt::Key_X);
        // With a name, the file is written and the window closes. The file's content must equal
        // PlanFileText for the current plan and language.
        QCOMPARE(closed.count(), 1);
        QCOMPARE(ReadFile(dir.Path("kept.qz")), PlanFileText(e.plan(), e.language()));
    }

    void aLanguageSwitchKeepsUnsavedEditsButNotTheirSteps() {
        Editing e{Language::Chinese};
        MainWindow& main = e.f.program.mainWindow();
        QSignalSpy closed(&main, &MainWindow::closed);
        e.enter(2, kColRxFrequency, "151");
        // Starting again in English keeps the unsaved channel 2 edit, with the plan in its
        // converted form. The undo steps are gone, yet the plan still counts as unsaved.
        e.f.program.startInLanguage(Language::English);
        QVERIFY(ShowActive(&main));
        e.grid->setFocus();
        const ChannelPlan converted = e.plan();
        // The steps were in the other language's texts: nothing to undo.
        e.key(Qt::Key_Z);
        QVERIFY(e.plan() == converted);
        QCOMPARE(e.row(2).RxFrequency, std::string("151.00000"));
        // Still unsaved.
        e.key(Qt::Key_X);
        QCOMPARE(e.f.answers.shown().size(), size_t(1));
        QCOMPARE(e.f.answers.shown().front().text,
                 EditTextFor(EditText::LeaveQuestion, Language::English));
        QCOMPARE(closed.count(), 0);
    }

    void nothingAskedWithoutUnsavedEdits_data() { LanguageRows(); }
    // Two edits are followed by a save. A later edit that is undone takes the plan back to its
    // saved state, so Ctrl+X asks nothing and closes at once.
    void nothingAskedWithoutUnsavedEdits() {
        QFETCH(int, language);
        Editing e{Language(language)};
        TempDir dir;
        MainWindow& main = e.f.program.mainWindow();
        QSignalSpy closed(&main, &MainWindow::closed);
        e.f.program.setFileChooser([&](FileDialogMode, const QString&, QWidget*) {
            return QString::fromStdString(dir.Path("p.qz"));
        });
        e.enter(2, kColRxFrequency, "151");
        e.enter(3, kColRxFrequency, "152");
        e.key(Qt::Key_S);
        // Edited and undone back to what was saved: nothing unsaved either.
        e.enter(4, kColRxFrequency, "153");
        e.key(Qt::Key_Z);
        e.key(Qt::Key_X);
        QVERIFY(e.f.answers.shown().empty());
        QCOMPARE(closed.count(), 1);
    }
};

// As in the other test, QTEST_MAIN supplies main, and the .moc include serves the Q_OBJECT class
// defined in this file.
QTEST_MAIN(PlanEditingTest)
#include "tst_plan_editing.moc"
