// Typing as a quick keyboard user types: a click on the selected cell and digits at once land in
// that cell (never in another row through type-ahead search), in the channel grid and in the
// autodial table; Enter and Space press a focused button, which shows its focus.
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "support/qt/ui_harness.h"
#include "ui/autodial_grid.h"
#include "ui/channel_grid.h"
#include "ui/dtmf_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/password_field.h"
#include "ui/read_dialog.h"
#include "ui/write_dialog.h"

using namespace fw;
using namespace fw::test;

namespace {

// Clicks the centre of the cell's rectangle on the viewport, where the table takes its mouse
// events; the position is in viewport coordinates, as visualItemRect gives it.
void ClickCell(QTableWidget* table, int row, int column) {
    const QPoint at = table->visualItemRect(table->item(row, column)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Click, click again on the now selected cell, and type at once.
void ClickTwiceAndType(QTableWidget* table, int row, int column, const QString& keys) {
    // Two separate clicks rather than a double click: the first makes the cell current and
    // selected, and the second falls on the cell already selected.
    ClickCell(table, row, column);
    ClickCell(table, row, column);
    TypeKeys(keys);
}

// Renders the widget to an image, so that two renderings can be compared pixel by pixel to see
// whether focus changed how it is drawn.
QImage Grab(QWidget* w) {
    return w->grab().toImage();
}

// Casts both dialogs to their shared TransferDialog type, so that one test body can use the start
// button, the password field and startRequested for reading and for writing alike.
TransferDialog& Transfer(ProgramFixture& f, bool write) {
    return write ? static_cast<TransferDialog&>(f.program.writeDialog())
                 : static_cast<TransferDialog&>(f.program.readDialog());
}

}  // namespace

class KeyboardEntryTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once, before any test slot, so every fixture below is drawn with the program's look.
    void initTestCase() { ApplyLook(*qApp); }

    // In the RX tone row, expected is empty: that row only checks that no other row changed and
    // that the current row stays, not the text of the cell.
    void typedDigitsEditTheClickedCell_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        // Typing "145" into a frequency cell and pressing Enter stores the value with five
        // decimals, "145.00000".
        QTest::newRow("RX frequency") << int(kColRxFrequency) << "145" << "145.00000";
        QTest::newRow("TX frequency") << int(kColTxFrequency) << "146" << "146.00000";
        QTest::newRow("RX tone") << int(kColRxTone) << "1" << "";
        QTest::newRow("TX tone") << int(kColTxTone) << "88" << "88.0";
    }
    void typedDigitsEditTheClickedCell() {
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        ChannelPlan& plan = f.program.session().plan;
        // Rows above whose texts begin with the typed digits: type-ahead search would jump there.
        for (int ch : {1, 3}) {
            plan.Channels[ch - 1].RxFrequency = "145.00000";
            plan.Channels[ch - 1].TxFrequency = "146.00000";
            plan.Channels[ch - 1].RxTone = "100.0";
            plan.Channels[ch - 1].TxTone = "88.5";
        }
        // Grid row 8 shows Channels[7], since row 0 of the grid holds the captions. Its
        // frequencies begin with "440", so none of the typed digits match this row.
        plan.Channels[7].RxFrequency = "440.00000";
        plan.Channels[7].TxFrequency = "440.00000";
        grid->refreshFromPlan();
        // A copy taken before typing, so the rows that type-ahead would reach can be compared with
        // it afterwards.
        const ChannelPlan before = plan;
        grid->setFocus();
        ClickTwiceAndType(grid, 8, column, keys);
        QVERIFY2(grid->isEditing(), "the typed keys open the clicked cell's editor");
        QCOMPARE(grid->currentRow(), 8);
        PressKey(Qt::Key_Return);
        QVERIFY(!grid->isEditing());
        // Rows 1 and 3 begin with the typed digits; had type-ahead moved the current row, the edit
        // would have landed in one of them.
        for (int ch : {1, 3})
            QCOMPARE(plan.Channels[ch - 1][column], before.Channels[ch - 1][column]);
        if (!expected.isEmpty())
            QCOMPARE(QString::fromStdString(plan.Channels[7][column]), expected);
        QCOMPARE(grid->currentRow(), 8);
    }

    void clickedEditStillOpensWithoutTyping() {
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        grid->setFocus();
        ClickCell(grid, 5, kColRxFrequency);
        ClickCell(grid, 5, kColRxFrequency);
        // QTRY_VERIFY polls, so the editor may open some time after the second click.
        QTRY_VERIFY(grid->isEditing());
        QCOMPARE(grid->currentRow(), 5);
    }

    void autodialTakesTheFirstKeys() {
        ProgramFixture f;
        DtmfDialog& dialog = f.program.dtmfDialog();
        QVERIFY(ShowActive(&dialog));
        auto* table = dialog.findChild<AutodialGrid*>();
        QVERIFY(table);
        // Table row r shows AutodialMemory[r - 1]. Entry 4 ("7000", row 5) begins with the first
        // typed key and is where type-ahead would go; entry 2 only fills another row.
        f.program.session().plan.Dtmf.AutodialMemory[2] = "1234";
        f.program.session().plan.Dtmf.AutodialMemory[4] = "7000";
        table->refreshFromPlan();
        // Row 4 is already current and selected, so both clicks fall on a selected entry.
        table->setCurrentCell(4, 1);
        table->setFocus();
        // The second click falls on the selected entry; the keys follow at once, "x" through
        // the dialog's DTMF filter (it takes none).
        ClickTwiceAndType(table, 4, 1, "78x9");
        QVERIFY(table->isEditing());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        // The typed "78x9" arrives as "789": the filter drops the "x".
        QCOMPARE(editor->text(), QStringLiteral("789"));
        PressKey(Qt::Key_Return);
        // Row 4 stores into entry 3, and entry 4 keeps "7000".
        QCOMPARE(f.program.session().plan.Dtmf.AutodialMemory[3], std::string("789"));
        QCOMPARE(f.program.session().plan.Dtmf.AutodialMemory[4], std::string("7000"));
    }

    void enterInThePasswordFieldThenEnterStarts_data() {
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("pressKey");
        QTest::newRow("read, Enter") << false << int(Qt::Key_Return);
        QTest::newRow("read, keypad Enter") << false << int(Qt::Key_Enter);
        QTest::newRow("write, Enter") << true << int(Qt::Key_Return);
        QTest::newRow("write, Space") << true << int(Qt::Key_Space);
    }
    void enterInThePasswordFieldThenEnterStarts() {
        QFETCH(bool, write);
        QFETCH(int, pressKey);
        ProgramFixture f;
        TransferDialog& dialog = Transfer(f, write);
        // No transfer behind it: only whether the button was pressed counts here.
        QObject::disconnect(&dialog, &TransferDialog::startRequested, nullptr, nullptr);
        QSignalSpy started(&dialog, &TransferDialog::startRequested);
        f.program.runCommand(write ? Command::WriteToRadio : Command::ReadFromRadio);
        QVERIFY(ShowActive(&dialog));
        // Taken before the button has focus, for comparison once it has.
        const QImage unfocused = Grab(dialog.startButton());
        if (write) {
            // The write dialog's last field before the button is its check box.
            dialog.findChild<QWidget*>("changePassword")->setFocus(Qt::OtherFocusReason);
            PressKey(Qt::Key_Tab);
        } else {
            // The read dialog opens with focus in the password field. Return there only moves
            // focus to the start button, which the zero count at the next check confirms.
            QVERIFY(dialog.passwordField()->hasFocus());
            PressKey(Qt::Key_Return);
        }
        QVERIFY(dialog.startButton()->hasFocus());
        QCOMPARE(started.count(), 0);
        QVERIFY2(Grab(dialog.startButton()) != unfocused, "the focused button shows its focus");
        // Turns the int stored in the data row back into a key: Return, keypad Enter or Space.
        PressKey(Qt::Key(pressKey));
        QCOMPARE(started.count(), 1);
    }

    void enterPressesAFocusedCancelButton() {
        ProgramFixture f;
        ReadDialog& dialog = f.program.readDialog();
        f.program.runCommand(Command::ReadFromRadio);
        QVERIFY(ShowActive(&dialog));
        dialog.cancelButton()->setFocus(Qt::TabFocusReason);
        // Return on the focused Cancel button presses it and closes the dialog.
        PressKey(Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(KeyboardEntryTest)
#include "tst_keyboard_entry.moc"
