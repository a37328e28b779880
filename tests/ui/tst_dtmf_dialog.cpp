// The DTMF dialog driven with keys and clicks: the fields' rules on leaving, the dialog-wide DTMF
// filter, the autodial table, Enter, Default, and the language switch's caption exchange and
// list rebuilding.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/qt/ui_harness.h"
#include "ui/autodial_grid.h"
#include "ui/dtmf_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/pick_list.h"

using namespace fw;
using namespace fw::test;

namespace {

// Pairs a fixture with its DTMF dialog. The dialog is shown active on construction, so focus and
// key events reach its controls.
struct Dialog {
    ProgramFixture& f;
    DtmfDialog& d;
    explicit Dialog(ProgramFixture& fixture) : f(fixture), d(fixture.program.dtmfDialog()) {
        ShowActive(&d);
    }
    QWidget* at(DtmfRole role) { return d.control(role); }
    // The cast is unchecked, so callers must pass a role whose control is a line edit. The same
    // rule applies to list() with a PickList.
    QLineEdit* line(DtmfRole role) { return static_cast<QLineEdit*>(at(role)); }
    PickList* list(DtmfRole role) { return static_cast<PickList*>(at(role)); }
    // Reads straight through to the session's plan, so each check sees what the dialog has stored
    // up to that point.
    DtmfSettings& plan() { return f.program.session().plan.Dtmf; }
    void focus(DtmfRole role) {
        // TabFocusReason gives focus as the Tab key would. QTRY_VERIFY waits until the window
        // system has actually delivered it.
        at(role)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(at(role)->hasFocus());
    }
    void typeInto(DtmfRole role, const QString& keys) {
        focus(role);
        // The field is cleared with Select All and Backspace, and the new text goes in as
        // keystrokes, so the field's key filter applies to every character.
        line(role)->selectAll();
        PressKey(Qt::Key_Backspace);
        TypeKeys(keys);
    }
};

}  // namespace

class DtmfDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    void shortCodesOnLeaving_data() {
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("kept");
        // The rows trace each rule. An ID code of 12 becomes 000 while 1234 stays. A stun code of
        // 12 is emptied while 12A stays. Characters outside the accepted set are dropped and lower
        // case is raised, so exb#c gives B#C. Lengths stop at 10 and 8.
        QTest::newRow("ID code 12") << int(DtmfRole::IdCode) << "12"
                                    << "000";
        QTest::newRow("ID code 1234") << int(DtmfRole::IdCode) << "1234"
                                      << "1234";
        QTest::newRow("ID code takes digits only") << int(DtmfRole::IdCode) << "1a*2b3"
                                                   << "123";
        QTest::newRow("ID code at most 10") << int(DtmfRole::IdCode) << "123456789012"
                                            << "1234567890";
        QTest::newRow("stun code 12") << int(DtmfRole::StunCode) << "12"
                                      << "";
        QTest::newRow("stun code 12A") << int(DtmfRole::StunCode) << "12A"
                                       << "12A";
        QTest::newRow("stun code filter") << int(DtmfRole::StunCode) << "exb#c"
                                          << "B#C";
        QTest::newRow("stun code at most 8") << int(DtmfRole::StunCode) << "123456789"
                                             << "12345678";
    }
    void shortCodesOnLeaving() {
        QFETCH(int, role);
        QFETCH(QString, keys);
        QFETCH(QString, kept);
        ProgramFixture f;
        Dialog w(f);
        w.typeInto(DtmfRole(role), keys);
        // Tab leaves the field, which is when the length rule runs. Afterwards the plan must hold
        // the same text the field shows.
        PressKey(Qt::Key_Tab);
        QCOMPARE(w.line(DtmfRole(role))->text(), kept);
        const std::string& stored =
            DtmfRole(role) == DtmfRole::IdCode ? w.plan().IdCode : w.plan().StunCode;
        QCOMPARE(QString::fromStdString(stored), kept);
    }

    void enterMovesTheFocus() {
        ProgramFixture f;
        Dialog w(f);
        w.focus(DtmfRole::StunCode);
        PressKey(Qt::Key_Return);  // the disabled stun type is skipped
        // From the stun code, Enter skips over the disabled stun type and lands on the autodial
        // grid.
        QVERIFY(w.d.autodialGrid()->hasFocus());
        w.focus(DtmfRole::IdCode);
        PressKey(Qt::Key_Return);
        QVERIFY(w.at(DtmfRole::GroupCode)->hasFocus());
        TypeKeys("a1");  // nothing is typed into a list
        // The group code list still holds its earlier value after the keys were typed.
        QCOMPARE(w.plan().GroupCode, G("关"));
        PressKey(Qt::Key_Return);
        QVERIFY(w.at(DtmfRole::AutoResetTimer)->hasFocus());
        QVERIFY(!w.at(DtmfRole::StunType)->isEnabled());
    }

    void autodialEntriesKeepSixteen() {
        ProgramFixture f;
        Dialog w(f);
        AutodialGrid* grid = w.d.autodialGrid();
        grid->setCurrentCell(3, 1);
        grid->setFocus();
        // The first 16 characters are kept with letters raised to upper case; 1234exq runs past
        // the limit and is dropped.
        TypeKeys("1234567890abcd*#1234exq");
        QVERIFY(grid->isEditing());
        PressKey(Qt::Key_Return);
        QVERIFY(!grid->isEditing());
        // Grid row 3 maps to AutodialMemory[2], because grid row 0 holds the column captions.
        QCOMPARE(w.plan().AutodialMemory[2], std::string("1234567890ABCD*#"));
        QCOMPARE(grid->item(3, 1)->text(), QStringLiteral("1234567890ABCD*#"));
        // Column 0 is refilled whenever the window becomes active.
        grid->item(1, 0)->setText("x");
        // Activating the main window and then the dialog again makes the dialog refill column 0
        // with row numbers.
        QVERIFY(ShowActive(&f.program.mainWindow()));
        QVERIFY(ShowActive(&w.d));
        QCOMPARE(grid->item(1, 0)->text(), QStringLiteral("1"));
    }

    void defaultUsesTheInterfaceLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Chinese") << int(Language::Chinese);
        QTest::newRow("English") << int(Language::English);
    }
    void defaultUsesTheInterfaceLanguage() {
        QFETCH(int, language);
        ProgramFixture f;
        Dialog w(f);
        // The session language is set and the lists are rebuilt, so Default works in that
        // language.
        f.program.session().language = Language(language);
        w.d.rebuildLists(Language(language));
        w.typeInto(DtmfRole::IdCode, "98765");
        w.typeInto(DtmfRole::StunCode, "123");
        // These fields are changed directly in the plan. refreshFromPlan then pushes them into the
        // controls, so Default has values to undo.
        w.plan().AutodialMemory[0] = "123";
        w.plan().CallAlert = "x";
        w.d.refreshFromPlan();
        QTest::mouseClick(static_cast<QPushButton*>(w.at(DtmfRole::DefaultButton)), Qt::LeftButton);
        DtmfSettings expected;
        // The expected plan comes from ResetDtmf, so the Default button must give the same result
        // as that function.
        ResetDtmf(expected, Language(language));
        QCOMPARE(w.plan(), expected);
        QCOMPARE(w.list(DtmfRole::CallAlert)->currentText(), language == int(Language::English)
                                                                 ? QStringLiteral("Normal")
                                                                 : QStringLiteral("常规"));
        QCOMPARE(
            w.list(DtmfRole::DCodeAssignment)->currentText(),
            language == int(Language::English) ? QStringLiteral("D Code") : QStringLiteral("D码"));
        QCOMPARE(w.d.autodialGrid()->item(1, 1)->text(), QString());
        QCOMPARE(w.line(DtmfRole::IdCode)->text(), QStringLiteral("000"));
        QVERIFY(!w.at(DtmfRole::StunType)->isEnabled());
    }

    void captionExchangeIsItsOwnInverse() {
        ProgramFixture f;
        Dialog w(f);
        // The captions at startup are Chinese, for example 编码.
        const QStringList startup = Captions(&w.d);
        QVERIFY(startup.contains(QStringLiteral("编码")));
        w.d.exchangeCaptions();
        const QStringList english = Captions(&w.d);
        for (const char* caption : {"Encode", "Decode", "Stun", "ID Code", "Clear to Transpond",
                                    "Default", "Close", "DTMF Speed[digit/s]"}) {
            QVERIFY2(english.contains(QString::fromUtf8(caption)), caption);
        }
        // A second exchange must bring back exactly the startup list, in the same order.
        w.d.exchangeCaptions();
        QCOMPARE(Captions(&w.d), startup);
    }

    void listsRebuiltByLanguage() {
        ProgramFixture f;
        Dialog w(f);
        // At startup the call alert list reads 常规, 连续, 关. After either rebuild the Off item comes
        // first.
        QCOMPARE(Items(w.list(DtmfRole::CallAlert)), (QStringList{"常规", "连续", "关"}));
        w.plan().GroupCode = "A";
        w.plan().CallAlert = G("连续");
        w.d.refreshFromPlan();

        w.d.rebuildLists(Language::English);
        QCOMPARE(Items(w.list(DtmfRole::CallAlert)), (QStringList{"Off", "Normal", "Continuous"}));
        QCOMPARE(Items(w.list(DtmfRole::Transpond)), (QStringList{"Off", "Alert", "ID Code"}));
        QCOMPARE(w.list(DtmfRole::GroupCode)->itemText(0), QStringLiteral("Off"));
        QCOMPARE(w.list(DtmfRole::DCodeAssignment)->itemText(0), QStringLiteral("D Code"));
        QCOMPARE(w.list(DtmfRole::AutoResetTimer)->count(), 16);
        // The stored group code A is kept, while the stored call alert value is rewritten into the
        // new language.
        QCOMPARE(w.plan().GroupCode, std::string("A"));
        QCOMPARE(w.plan().CallAlert, std::string("Continuous"));
        QCOMPARE(w.d.autodialGrid()->item(0, 1)->text(), QStringLiteral("Autodial Memory"));

        w.d.rebuildLists(Language::Chinese);
        QCOMPARE(Items(w.list(DtmfRole::CallAlert)), (QStringList{"关", "常规", "连续"}));
        // Going back to Chinese restores the Chinese stored value, and the list selects the
        // matching item.
        QCOMPARE(w.plan().CallAlert, G("连续"));
        QCOMPARE(w.list(DtmfRole::CallAlert)->currentText(), QStringLiteral("连续"));
        QCOMPARE(w.d.autodialGrid()->item(0, 0)->text(), QStringLiteral("编号"));
        QVERIFY(Captions(&w.d).contains(QStringLiteral("编码")));
    }

    void commitPendingEditsReachesAShownDialog() {
        ProgramFixture f;
        Dialog w(f);
        w.typeInto(DtmfRole::IdCode, "12");
        // Called with the main window, commitPendingEdits still reaches the visible dialog and
        // runs the leaving rule, so 12 becomes 000.
        f.program.commitPendingEdits(&f.program.mainWindow());
        QCOMPARE(w.plan().IdCode, std::string("000"));
        // A hidden dialog is left alone.
        w.typeInto(DtmfRole::StunCode, "1");
        w.d.hide();
        f.program.commitPendingEdits(&f.program.mainWindow());
        // The plan already holds 1 from typing. The dialog is hidden, so the leaving rule does not
        // run and would otherwise empty it.
        QCOMPARE(w.plan().StunCode, std::string("1"));
    }
};

// QTEST_MAIN runs every private slot, and each data function feeds its test rows.
QTEST_MAIN(DtmfDialogTest)
#include "tst_dtmf_dialog.moc"
