// Language switching as a user does it: the hidden language dialog, and a plan file saved in
// English opened into the Chinese window.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "support/qt/ui_harness.h"
#include "support/temp_dir.h"
#include "ui/channel_grid.h"
#include "ui/dtmf_dialog.h"
#include "ui/features_dialog.h"
#include "ui/language_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"

using namespace fw;
using namespace fw::test;

namespace {

// Folder of the test data files, supplied to the build as a string macro.
const std::string kData = FW_TEST_DATA_DIR;

// Title of the main window's menu at `index`; for example, menu 0 reads "File(&F)" in English.
QString MenuCaption(ProgramFixture& f, int index) {
    return f.program.mainWindow().menu(index)->title();
}

// Opens the language dialog, picks `item` from its list with the arrow keys and presses OK.
void ChooseLanguage(ProgramFixture& f, int item) {
    f.program.runCommand(Command::LanguageSetup);
    LanguageDialog& dialog = f.program.languageDialog();
    QVERIFY(ShowActive(&dialog));
    QComboBox* list = dialog.languageList();
    list->setFocus();
    // One arrow press moves one entry: Up reaches item 0 from item 1, and Down reaches item 1 from
    // item 0. At either end the press leaves the choice as it is, which
    // choosingTheSameLanguageChangesNothing relies on.
    PressKey(item == 0 ? Qt::Key_Up : Qt::Key_Down);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

void OpenFile(ProgramFixture& f, const std::string& path) {
    // The chooser returns `path` whatever its mode and caption are. The path is captured by value
    // because the lambda outlives this call.
    f.program.setFileChooser(
        [path](FileDialogMode, const QString&, QWidget*) { return QString::fromStdString(path); });
    f.program.runCommand(Command::Open);
}

}  // namespace

class LanguageSwitchTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    void dialogShowsTheTextsOfTheLanguage() {
        ProgramFixture f;
        f.program.runCommand(Command::LanguageSetup);
        LanguageDialog& dialog = f.program.languageDialog();
        // The program starts in Chinese, so the dialog shows the Chinese title and choice, at a
        // fixed size.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("语言设置"));
        QCOMPARE(dialog.languageList()->currentText(), QStringLiteral("中文"));
        QCOMPARE(dialog.size(), QSize(244, 109));
        QVERIFY(ShowActive(&dialog));
        // Typing does not change the choice; Enter moves on to OK.
        dialog.languageList()->setFocus();
        TypeKeys("Eng");
        QCOMPARE(dialog.languageList()->currentText(), QStringLiteral("中文"));
        // Return on the list does not accept the dialog; it only moves focus, and Cancel then
        // closes the dialog with the language unchanged.
        PressKey(Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.okButton());
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        QCOMPARE(f.program.session().language, Language::Chinese);
    }

    void switchToEnglishAndBack() {
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        // Row 1 gets a frequency, so after the switch its signalling and tone cells show values
        // ("Encryption", "None"). Row 0 holds the captions.
        grid->setCurrentCell(1, kColRxFrequency);
        grid->setFocus();
        TypeKeys("435.125");
        PressKey(Qt::Key_Return);
        // The DTMF dialog is open at the switch; the switch closes it and its captions follow the
        // new language.
        f.program.runCommand(Command::Dtmf);
        QVERIFY(f.program.dtmfDialog().isVisible());

        ChooseLanguage(f, 1);
        QCOMPARE(f.program.session().language, Language::English);
        QCOMPARE(f.program.mainWindow().windowTitle(), QStringLiteral("Korvel Write Freq V1.2"));
        QCOMPARE(MenuCaption(f, 0), QStringLiteral("File(&F)"));
        QCOMPARE(grid->item(1, kColSignallingMode)->text(), QStringLiteral("Encryption"));
        QCOMPARE(grid->item(1, kColRxTone)->text(), QStringLiteral("None"));
        QCOMPARE(grid->item(0, kColRxFrequency)->text(), QStringLiteral("RX Frequency"));
        QVERIFY(!f.program.dtmfDialog().isVisible());
        QCOMPARE(f.program.dtmfDialog().captionLanguage(), Language::English);
        // The settings file records the choice as temp2: dword 1 after English, dword 0 after
        // Chinese.
        QVERIFY(ReadFile(f.program.session().settings.FilePath()).find("temp2 = dword 1") !=
                std::string::npos);
        // Neither switch asks anything through a message box.
        QVERIFY(f.answers.shown().empty());

        ChooseLanguage(f, 0);
        QCOMPARE(f.program.session().language, Language::Chinese);
        // The Chinese title also carries a different version text than the English one.
        QCOMPARE(f.program.mainWindow().windowTitle(), QStringLiteral("Korvel写频软件 V1.0"));
        QCOMPARE(MenuCaption(f, 0), QStringLiteral("文件(&F)"));
        QCOMPARE(grid->item(0, kColRxTone)->text(), QStringLiteral("QT/DQT 解码"));
        QCOMPARE(grid->item(1, kColSignallingMode)->text(), QStringLiteral("特殊信令"));
        QCOMPARE(f.program.dtmfDialog().captionLanguage(), Language::Chinese);
        QVERIFY(ReadFile(f.program.session().settings.FilePath()).find("temp2 = dword 0") !=
                std::string::npos);
    }

    void choosingTheSameLanguageChangesNothing() {
        ProgramFixture f;
        const QString before = MenuCaption(f, 0);
        ChooseLanguage(f, 0);
        QCOMPARE(f.program.session().language, Language::Chinese);
        QCOMPARE(MenuCaption(f, 0), before);
        QCOMPARE(f.program.mainWindow().windowTitle(), QStringLiteral("Korvel写频软件 V1.0"));
    }

    void englishFileOpensInChinese() {
        ProgramFixture f;
        // The file was saved in English. It opens with the captions and cell values in Chinese,
        // and with the window title taken from the file.
        OpenFile(f, kData + "/english_plan.qz");
        QVERIFY(f.answers.shown().empty());
        QCOMPARE(f.program.session().language, Language::Chinese);
        QCOMPARE(f.program.mainWindow().windowTitle(),
                 QStringLiteral("Brennic对讲机写频软件 V1.2"));
        QCOMPARE(MenuCaption(f, 0), QStringLiteral("文件(&F)"));
        ChannelGrid* grid = f.program.mainWindow().grid();
        QCOMPARE(grid->item(0, kColRxTone)->text(), QStringLiteral("QT/DQT 解码"));
        QCOMPARE(grid->item(1, kColTxPower)->text(), QStringLiteral("高"));
        QCOMPARE(grid->item(1, kColRxTone)->text(), QStringLiteral("无"));
        QCOMPARE(grid->item(2, kColScanAdd)->text(), QStringLiteral("无"));
        // Row 2's RX tone shows the code "D023N", which does not depend on the language.
        QCOMPARE(grid->item(2, kColRxTone)->text(), QStringLiteral("D023N"));
        QCOMPARE(grid->editorLanguage(), Language::Chinese);
    }
};

QTEST_MAIN(LanguageSwitchTest)
#include "tst_language_switch.moc"
