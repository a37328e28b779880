// Both optional features dialogs driven with keys and clicks: enabling rules, the code fields'
// rule on leaving, key rules, Default, and binding to the plan.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/qt/ui_harness.h"
#include "ui/features_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/pick_list.h"

using namespace fw;
using namespace fw::test;

namespace {

struct Dialog {
    ProgramFixture& f;
    OptionalFeaturesDialog& d;
    // The dialog is opened for one language. plan() reads the plan's separate OptionalFeatures for
    // that same language.
    Dialog(ProgramFixture& fixture, Language language)
        : f(fixture), d(fixture.program.featuresDialog(language)) {
        ShowActive(&d);
    }
    QWidget* at(FeatureRole role) { return d.control(role); }
    // The casts are unchecked, so each accessor must be given a role whose control has that type.
    QCheckBox* box(FeatureRole role) { return static_cast<QCheckBox*>(at(role)); }
    QLineEdit* line(FeatureRole role) { return static_cast<QLineEdit*>(at(role)); }
    PickList* list(FeatureRole role) { return static_cast<PickList*>(at(role)); }
    OptionalFeatures& plan() { return f.program.session().plan.Features(d.language()); }
    void focus(FeatureRole role) {
        at(role)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(at(role)->hasFocus());
    }
};

// The five controls that are enabled only while the VOX function box is checked.
constexpr FeatureRole kVox[] = {FeatureRole::VoxGainLevel, FeatureRole::VoxDelayTime,
                                FeatureRole::VoxCancelOperation, FeatureRole::VoxProceedTone,
                                FeatureRole::VoxInhibitOnReceive};

// On the check mark, as a user clicks a box.
void Click(QCheckBox* box) {
    // QTest clicks at the widget's centre by default. This fixed point, 7 pixels in and half way
    // down, keeps the press on the check mark.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
}

// Shared data for tests run in both languages. The int column is cast back to Language, and it
// also indexes the per-language vocabulary arrays.
void AddLanguages() {
    QTest::addColumn<int>("language");
    QTest::newRow("Chinese") << int(Language::Chinese);
    QTest::newRow("English") << int(Language::English);
}

// The enabled state right after start-up and after Default.
void VerifyInitialEnabling(Dialog& w) {
    // The begin-of-TX code and the scrambler backup are enabled, while the end-of-TX code and all
    // VOX controls are disabled.
    QVERIFY(w.at(FeatureRole::BeginOfTxCode)->isEnabled());
    QVERIFY(!w.at(FeatureRole::EndOfTxCode)->isEnabled());
    QVERIFY(w.at(FeatureRole::ScramblerBackup)->isEnabled());
    for (FeatureRole r : kVox)
        QVERIFY(!w.at(r)->isEnabled());
}

}  // namespace

class FeaturesDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    void timingRuleAndCodeOnLeaving_data() { AddLanguages(); }
    void timingRuleAndCodeOnLeaving() {
        QFETCH(int, language);
        ProgramFixture f;
        Dialog w(f, Language(language));
        VerifyInitialEnabling(w);
        w.focus(FeatureRole::PttIdTiming);
        PressKey(Qt::Key_Down);  // BOT -> EOT
        // The plan stores item 1 of the timing vocabulary in the dialog's language.
        QCOMPARE(w.plan().PttIdTiming, Vocabulary(Field::PttIdTiming).items[language][1]);
        QVERIFY(!w.at(FeatureRole::BeginOfTxCode)->isEnabled());
        QVERIFY(w.at(FeatureRole::EndOfTxCode)->isEnabled());
        // Leaving the empty end-of-TX code fills in the default code.
        PressKey(Qt::Key_Return);
        QVERIFY(w.at(FeatureRole::EndOfTxCode)->hasFocus());
        PressKey(Qt::Key_Return);
        QCOMPARE(w.line(FeatureRole::EndOfTxCode)->text(), QStringLiteral("23859"));
        QCOMPARE(w.plan().EndOfTxCode, std::string("23859"));
        w.focus(FeatureRole::PttIdTiming);
        // A second Down reaches the timing that enables both code fields.
        PressKey(Qt::Key_Down);  // BOTH
        QVERIFY(w.at(FeatureRole::BeginOfTxCode)->isEnabled());
        QVERIFY(w.at(FeatureRole::EndOfTxCode)->isEnabled());
    }

    void codeFieldsKeepWhatIsTyped() {
        ProgramFixture f;
        Dialog w(f, Language::Chinese);
        w.focus(FeatureRole::BeginOfTxCode);
        w.line(FeatureRole::BeginOfTxCode)->selectAll();
        PressKey(Qt::Key_Backspace);
        // a is raised to A and x is dropped, leaving A1#.
        TypeKeys("a1#x");
        QCOMPARE(w.line(FeatureRole::BeginOfTxCode)->text(), QStringLiteral("A1#"));
        TypeKeys("12345678901234567");
        // The code is stored while typing, without leaving the field. It stops at 16 characters:
        // A1# followed by 13 digits.
        QCOMPARE(w.plan().BeginOfTxCode, std::string("A1#1234567890123"));
        // A short code stays when left.
        w.line(FeatureRole::BeginOfTxCode)->setText(QString());
        w.focus(FeatureRole::BeginOfTxCode);
        TypeKeys("7");
        PressKey(Qt::Key_Tab);
        // A one-character code is kept on leaving, unlike an empty one, which is given the default
        // code.
        QCOMPARE(w.plan().BeginOfTxCode, std::string("7"));
    }

    void scramblerBackupFollowsActivation() {
        ProgramFixture f;
        Dialog w(f, Language::English);
        Click(w.box(FeatureRole::ScramblerBackup));
        Click(w.box(FeatureRole::ScramblerActivation));
        // With activation checked, the backup box is disabled but stays checked, and both values
        // are stored as true.
        QVERIFY(!w.at(FeatureRole::ScramblerBackup)->isEnabled());
        QVERIFY(w.box(FeatureRole::ScramblerBackup)->isChecked());
        QVERIFY(w.plan().ScramblerBackup && w.plan().ScramblerActivation);
        Click(w.box(FeatureRole::ScramblerActivation));
        QVERIFY(w.at(FeatureRole::ScramblerBackup)->isEnabled());
    }

    void voxControlsFollowTheVoxBox() {
        ProgramFixture f;
        Dialog w(f, Language::Chinese);
        Click(w.box(FeatureRole::VoxFunction));
        for (FeatureRole r : kVox)
            QVERIFY(w.at(r)->isEnabled());
        // These changes give the disabled controls non-default values to check afterwards.
        Click(w.box(FeatureRole::VoxProceedTone));
        w.focus(FeatureRole::VoxDelayTime);
        PressKey(Qt::Key_Down);
        const OptionalFeatures before = w.plan();
        Click(w.box(FeatureRole::VoxFunction));
        for (FeatureRole r : kVox)
            QVERIFY(!w.at(r)->isEnabled());
        OptionalFeatures after = w.plan();
        after.VoxFunction = true;
        // Unchecking VOX only disables its controls. Their values stay in the plan and in the
        // controls, and only VoxFunction differs from the snapshot.
        QCOMPARE(after, before);
        QVERIFY(w.box(FeatureRole::VoxProceedTone)->isChecked());
        QCOMPARE(w.list(FeatureRole::VoxDelayTime)->value(), std::string("1"));
    }

    void planChangesRunTheBoxRules() {
        ProgramFixture f;
        Dialog w(f, Language::Chinese);
        w.plan().VoxFunction = true;
        w.plan().ScramblerActivation = true;
        w.plan().TimeOutTimer = "61";  // no item: shown as it is
        // refreshFromPlan runs the same enabling rules as clicks on the boxes.
        w.d.refreshFromPlan();
        for (FeatureRole r : kVox)
            QVERIFY(w.at(r)->isEnabled());
        QVERIFY(!w.at(FeatureRole::ScramblerBackup)->isEnabled());
        // 61 matches no list item, so it is shown as it stands and left unchanged in the plan.
        QCOMPARE(w.list(FeatureRole::TimeOutTimer)->currentText(), QStringLiteral("61"));
        QCOMPARE(w.plan().TimeOutTimer, std::string("61"));
    }

    void listsTakeNoTypedKeys() {
        ProgramFixture f;
        Dialog w(f, Language::English);
        w.focus(FeatureRole::Pf1Key);
        TypeKeys("sm 1");
        // Typed letters do not change a list, so Pf1Key stays None.
        QCOMPARE(w.plan().Pf1Key, std::string("None"));
        PressKey(Qt::Key_Return);
        // Enter moves focus on from one control to the next: Pf1 to Pf2 to the first message line,
        // and Beep to the VOX function box.
        QVERIFY(w.at(FeatureRole::Pf2Key)->hasFocus());
        PressKey(Qt::Key_Return);
        QVERIFY(w.at(FeatureRole::EmbeddedMessage1)->hasFocus());
        w.focus(FeatureRole::Beep);
        PressKey(Qt::Key_Return);
        QVERIFY(w.at(FeatureRole::VoxFunction)->hasFocus());
    }

    void messageLinesHoldWhatTheRadioCanStore() {
        ProgramFixture f;
        Dialog w(f, Language::Chinese);
        w.focus(FeatureRole::EmbeddedMessage1);
        // insert() puts the Chinese text into the field directly, without key events.
        w.line(FeatureRole::EmbeddedMessage1)->insert(QStringLiteral("Hi! 你好"));
        QCOMPARE(w.plan().EmbeddedMessage1, "Hi! " + G("你好"));
        // 32 bytes in the radio: a Chinese character takes two.
        w.line(FeatureRole::EmbeddedMessage1)->insert(QString(30, QChar(u'无')));
        // Adding 30 two-byte characters would pass 32 bytes, so the stored message stops at that
        // size.
        QVERIFY(w.plan().EmbeddedMessage1.size() <= 32);
        // A character the code page cannot hold is refused rather than changed.
        w.line(FeatureRole::EmbeddedMessage2)->insert(QStringLiteral("\U0001F600"));
        QCOMPARE(w.line(FeatureRole::EmbeddedMessage2)->text(), QString());
    }

    void bytesThatAreNoTextSurvive() {
        ProgramFixture f;
        Dialog w(f, Language::Chinese);
        w.plan().EmbeddedMessage2 = "A\xFF\x01";
        w.d.refreshFromPlan();
        w.focus(FeatureRole::EmbeddedMessage2);
        PressKey(Qt::Key_Return);
        // Leaving a field whose text was not edited stores back the original bytes unchanged.
        QCOMPARE(w.plan().EmbeddedMessage2, std::string("A\xFF\x01"));
    }

    void defaultRestoresTheInitialState_data() { AddLanguages(); }
    void defaultRestoresTheInitialState() {
        QFETCH(int, language);
        ProgramFixture f;
        Dialog w(f, Language(language));
        const Language other = OtherLanguage(Language(language));
        // The other language's features are copied before the clicks, to show later that Default
        // left them alone.
        const OptionalFeatures otherBefore = f.program.session().plan.Features(other);
        Click(w.box(FeatureRole::VoxFunction));
        Click(w.box(FeatureRole::ScramblerActivation));
        w.focus(FeatureRole::PttIdTiming);
        PressKey(Qt::Key_Down);
        w.focus(FeatureRole::MicSensitivity);
        PressKey(Qt::Key_Down);
        w.line(FeatureRole::EmbeddedMessage1)->setFocus();
        TypeKeys("x");
        // Default is taken as the first push button among the dialog's children, so this depends
        // on child order.
        auto* defaults = w.d.findChildren<QPushButton*>().at(0);
        QTest::mouseClick(defaults, Qt::LeftButton);

        OptionalFeatures expected;
        // The expected plan comes from ResetFeatures, so the button must give the same result as
        // that function.
        ResetFeatures(expected, Language(language));
        QCOMPARE(w.plan(), expected);
        VerifyInitialEnabling(w);
        // Mic sensitivity returns to the vocabulary's default for this language.
        QCOMPARE(w.list(FeatureRole::MicSensitivity)->value(),
                 Vocabulary(Field::MicSensitivity).defaults[language]);
        QCOMPARE(w.line(FeatureRole::EmbeddedMessage1)->text(), QString());
        // Each window resets only its own values.
        QCOMPARE(f.program.session().plan.Features(other), otherBefore);
    }

    void commitPendingEditsRunsTheLeavingRule() {
        ProgramFixture f;
        Dialog w(f, Language::Chinese);
        w.focus(FeatureRole::BeginOfTxCode);
        w.line(FeatureRole::BeginOfTxCode)->selectAll();
        PressKey(Qt::Key_Backspace);
        // While editing, the empty code is stored as it is.
        QCOMPARE(w.plan().BeginOfTxCode, std::string());
        f.program.commitPendingEdits(&f.program.mainWindow());
        // Committing pending edits runs the leaving rule on the empty code and fills in the
        // default code.
        QCOMPARE(w.plan().BeginOfTxCode, std::string("23859"));
    }
};

// QTEST_MAIN runs every private slot once for each row its data function adds.
QTEST_MAIN(FeaturesDialogTest)
#include "tst_features_dialog.moc"
