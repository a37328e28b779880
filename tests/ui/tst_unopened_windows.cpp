// Windows the user has not opened yet: a file opened, a language switch and Default reach their
// controls all the same, and the first time they show they hold what they would have held had
// they been shown from the start.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "store/plan_file.h"
#include "support/qt/ui_harness.h"
#include "support/temp_dir.h"
#include "ui/autodial_grid.h"
#include "ui/dtmf_dialog.h"
#include "ui/features_dialog.h"
#include "ui/language_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/pick_list.h"

using namespace fw;
using namespace fw::test;

namespace {

// The VOX controls; the tests below expect them enabled when VoxFunction is on and disabled after
// it is reset off.
constexpr FeatureRole kVox[] = {FeatureRole::VoxGainLevel, FeatureRole::VoxDelayTime,
                                FeatureRole::VoxCancelOperation, FeatureRole::VoxProceedTone,
                                FeatureRole::VoxInhibitOnReceive};

void OpenFile(ProgramFixture& f, const std::string& path) {
    // The file chooser is replaced by one that always returns path, so Open loads it without
    // showing a dialog; no message may appear.
    f.program.setFileChooser(
        [path](FileDialogMode, const QString&, QWidget*) { return QString::fromStdString(path); });
    f.program.runCommand(Command::Open);
    QVERIFY(f.answers.shown().empty());
}

// A Chinese plan file saved with the start-up plan changed by `change`.
template <typename Change>
std::string SavedPlan(const TempDir& dir, Change change) {
    // Starts from StartupPlan so that only the fields change sets differ from start-up.
    ChannelPlan plan = StartupPlan();
    change(plan);
    const std::string path = dir.Path("plan.qz");
    // Returns an empty path when saving fails; callers QVERIFY that it is not empty.
    if (!SavePlanFile(plan, Language::Chinese, path).ok())
        return {};
    return path;
}

// Opens the language dialog, picks the other language with the arrow keys and presses OK.
void SwitchLanguageByDialog(ProgramFixture& f) {
    // The direction follows the current language: Down goes from Chinese to English, Up goes back.
    const bool toEnglish = f.program.session().language == Language::Chinese;
    f.program.runCommand(Command::LanguageSetup);
    LanguageDialog& dialog = f.program.languageDialog();
    QVERIFY(ShowActive(&dialog));
    dialog.languageList()->setFocus();
    PressKey(toEnglish ? Qt::Key_Down : Qt::Key_Up);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
}

std::string Value(OptionalFeaturesDialog& d, FeatureRole role) {
    // Unchecked cast: role must name a PickList control, as Checked's role must name a QCheckBox.
    return static_cast<PickList*>(d.control(role))->value();
}

bool Checked(OptionalFeaturesDialog& d, FeatureRole role) {
    return static_cast<QCheckBox*>(d.control(role))->isChecked();
}

}  // namespace

class UnopenedWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    // The file is opened before either dialog has ever been shown, then each dialog is opened and
    // checked.
    void aFileOpenedFirstShowsWhenTheDialogsOpen() {
        TempDir dir;
        const std::string path = SavedPlan(dir, [](ChannelPlan& plan) {
            OptionalFeatures& features = plan.Features(Language::Chinese);
            features.PttIdTiming = G("发射结束");
            features.ScramblerActivation = true;
            features.ScramblerBackup = true;
            features.VoxFunction = true;
            features.VoxProceedTone = true;
            features.EmbeddedMessage1 = "HELLO";
            plan.Dtmf.IdCode = "12345";
            plan.Dtmf.CallAlert = G("连续");
            plan.Dtmf.AutodialMemory[2] = "123A";
        });
        QVERIFY(!path.empty());
        ProgramFixture f;
        OpenFile(f, path);

        f.program.runCommand(Command::OptionalFeatures);
        OptionalFeaturesDialog& features = f.program.currentFeaturesDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&features));
        QCOMPARE(Value(features, FeatureRole::PttIdTiming), G("发射结束"));
        QCOMPARE(static_cast<QLineEdit*>(features.control(FeatureRole::EmbeddedMessage1))->text(),
                 QStringLiteral("HELLO"));
        QVERIFY(Checked(features, FeatureRole::VoxProceedTone));
        // The rules ran on the file's values: EOT, scrambler on, VOX on.
        QVERIFY(!features.control(FeatureRole::BeginOfTxCode)->isEnabled());
        QVERIFY(features.control(FeatureRole::EndOfTxCode)->isEnabled());
        QVERIFY(Checked(features, FeatureRole::ScramblerBackup));
        QVERIFY(!features.control(FeatureRole::ScramblerBackup)->isEnabled());
        for (FeatureRole role : kVox)
            QVERIFY(features.control(role)->isEnabled());

        f.program.runCommand(Command::Dtmf);
        DtmfDialog& dtmf = f.program.dtmfDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&dtmf));
        QCOMPARE(static_cast<QLineEdit*>(dtmf.control(DtmfRole::IdCode))->text(),
                 QStringLiteral("12345"));
        QCOMPARE(static_cast<QComboBox*>(dtmf.control(DtmfRole::CallAlert))->currentText(),
                 QStringLiteral("连续"));
        // Row 3 shows memory index 2 ("123A") with the number "3" in column 0: row is index plus
        // one, because row 0 holds the title.
        QCOMPARE(dtmf.autodialGrid()->item(3, 1)->text(), QStringLiteral("123A"));
        QCOMPARE(dtmf.autodialGrid()->item(3, 0)->text(), QStringLiteral("3"));
    }

    void aTimingOutsideTheListKeepsTheStartupEnabling() {
        // An unknown PTT ID timing leaves both code fields as they were: as the start-up rules
        // set them, even though the window was never shown before the file came in.
        TempDir dir;
        const std::string path = SavedPlan(
            dir, [](ChannelPlan& plan) { plan.Features(Language::Chinese).PttIdTiming = "XYZ"; });
        QVERIFY(!path.empty());
        ProgramFixture f;
        OpenFile(f, path);
        f.program.runCommand(Command::OptionalFeatures);
        OptionalFeaturesDialog& features = f.program.currentFeaturesDialog();
        // "XYZ" is kept as the control's value even though it is not among the list's items.
        QCOMPARE(Value(features, FeatureRole::PttIdTiming), std::string("XYZ"));
        // The begin code enabled and the end code disabled, as the start-up rules left them.
        QVERIFY(features.control(FeatureRole::BeginOfTxCode)->isEnabled());
        QVERIFY(!features.control(FeatureRole::EndOfTxCode)->isEnabled());
    }

    void aLanguageSwitchReachesDialogsNeverShown() {
        ProgramFixture f;
        // The switch happens before any dialog has been shown.
        SwitchLanguageByDialog(f);
        QCOMPARE(f.program.session().language, Language::English);

        f.program.runCommand(Command::Dtmf);
        DtmfDialog& dtmf = f.program.dtmfDialog();
        QVERIFY(QTest::qWaitForWindowExposed(&dtmf));
        const QStringList english = Captions(&dtmf);
        for (const char* caption : {"Encode", "Decode", "Stun", "Default", "Close"})
            QVERIFY2(english.contains(QString::fromUtf8(caption)), caption);
        QCOMPARE(Items(static_cast<QComboBox*>(dtmf.control(DtmfRole::CallAlert))),
                 (QStringList{"Off", "Normal", "Continuous"}));
        QCOMPARE(static_cast<QComboBox*>(dtmf.control(DtmfRole::CallAlert))->currentText(),
                 QStringLiteral("Normal"));
        QCOMPARE(dtmf.autodialGrid()->item(0, 1)->text(), QStringLiteral("Autodial Memory"));

        f.program.runCommand(Command::OptionalFeatures);
        OptionalFeaturesDialog& features = f.program.currentFeaturesDialog();
        // After the switch, currentFeaturesDialog gives the English dialog, with timing "BOT" and
        // the end code disabled.
        QCOMPARE(features.language(), Language::English);
        QCOMPARE(Value(features, FeatureRole::PttIdTiming), std::string("BOT"));
        QVERIFY(!features.control(FeatureRole::EndOfTxCode)->isEnabled());

        // The second switch, back to Chinese, also reaches the DTMF dialog that has now been
        // shown.
        SwitchLanguageByDialog(f);
        QCOMPARE(f.program.session().language, Language::Chinese);
        QVERIFY(Captions(&dtmf).contains(QStringLiteral("编码")));
        QCOMPARE(Items(static_cast<QComboBox*>(dtmf.control(DtmfRole::CallAlert))),
                 (QStringList{"关", "常规", "连续"}));
    }

    void defaultOnDialogsNeverShown() {
        ProgramFixture f;
        Session& session = f.program.session();
        session.plan.Dtmf.IdCode = "12345";
        session.plan.Dtmf.AutodialMemory[0] = "1";
        // Default is run on the DTMF dialog before it has been shown; the plan must then equal
        // what ResetDtmf produces for Chinese.
        f.program.dtmfDialog().resetToDefaults();
        DtmfSettings dtmfDefaults;
        ResetDtmf(dtmfDefaults, Language::Chinese);
        QCOMPARE(session.plan.Dtmf, dtmfDefaults);
        f.program.runCommand(Command::Dtmf);
        // Once the dialog is shown, its ID code field holds the reset value "000" and the first
        // autodial row is empty.
        QCOMPARE(static_cast<QLineEdit*>(f.program.dtmfDialog().control(DtmfRole::IdCode))->text(),
                 QStringLiteral("000"));
        QCOMPARE(f.program.dtmfDialog().autodialGrid()->item(1, 1)->text(), QString());

        // The English features dialog is taken directly, while the session language is still
        // Chinese.
        OptionalFeaturesDialog& features = f.program.featuresDialog(Language::English);
        // VOX is switched on in the plan after the dialog was created; Default must clear it in
        // the plan and in the checkbox, and must disable every VOX control.
        session.plan.Features(Language::English).VoxFunction = true;
        features.resetToDefaults();
        OptionalFeatures featureDefaults;
        ResetFeatures(featureDefaults, Language::English);
        QCOMPARE(session.plan.Features(Language::English), featureDefaults);
        QVERIFY(!Checked(features, FeatureRole::VoxFunction));
        for (FeatureRole role : kVox)
            QVERIFY(!features.control(role)->isEnabled());
    }
};

// Runs every private slot under a Qt application, as in the other test files.
QTEST_MAIN(UnopenedWindowsTest)
#include "tst_unopened_windows.moc"
