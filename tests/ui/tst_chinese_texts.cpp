// The Chinese interface in Chinese all the way through: Qt's own standard buttons and file dialog
// while the interface is Chinese (English again after switching), and the texts the program's own
// code adds to messages, while every fixed text stays as it is.
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "support/qt/ui_harness.h"
#include "support/temp_dir.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/text/message_texts.h"

using namespace fw;
using namespace fw::test;

namespace {

// Builds a throwaway message box and returns the caption Qt gives the standard button. The caption
// follows whichever Qt translation is installed at the moment of the call.
QString StandardButtonText(QMessageBox::StandardButton which) {
    QMessageBox box;
    return box.addButton(which)->text();
}

QString FileDialogLabel() {
    QFileDialog dialog;
    // Qt's own dialog is forced because only it has child widgets to look up. The look-in label is
    // found by Qt's object name, and an empty string is returned when it is absent.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    return label ? label->text() : QString();
}

}  // namespace

class ChineseTextsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    void qtsOwnTextsFollowTheInterface() {
        // Read before the fixture exists, so this English label is the reference after switching
        // back to English.
        const QString englishLookIn = FileDialogLabel();
        ProgramFixture f;
        // Creating the fixture alone is enough to give Qt's standard buttons Chinese captions.
        QCOMPARE(StandardButtonText(QMessageBox::Ok), QStringLiteral("确定"));
        QCOMPARE(StandardButtonText(QMessageBox::Cancel), QStringLiteral("取消"));
        QCOMPARE(StandardButtonText(QMessageBox::Yes), QStringLiteral("是(&Y)"));
        QCOMPARE(StandardButtonText(QMessageBox::Save), QStringLiteral("保存"));
        QCOMPARE(FileDialogLabel(), QStringLiteral("查找范围："));
        // startInLanguage switches Qt's own texts as well as the program's.
        f.program.startInLanguage(Language::English);
        QCOMPARE(StandardButtonText(QMessageBox::Cancel), QStringLiteral("Cancel"));
        QCOMPARE(StandardButtonText(QMessageBox::Retry), QStringLiteral("Retry"));
        QCOMPARE(FileDialogLabel(), englishLookIn);
        f.program.startInLanguage(Language::Chinese);
        // Only the start of the caption is checked, so any accelerator suffix after 否 is accepted.
        QVERIFY(StandardButtonText(QMessageBox::No).startsWith(QStringLiteral("否")));
    }

    void ownAdditionsInChinese_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("chinese");
        // Each row pairs an English message with the text expected in Chinese. The last rows
        // expect the message back unchanged.
        QTest::newRow("encoder, channel")
            << "Channel 12: RX frequency '.' is not a number"
            << QStringLiteral("第12信道：接收频率“.”不是数字");
        QTest::newRow("encoder, TX tone")
            << "Channel 3: TX tone 'D9' is not a number"
            << QStringLiteral("第3信道：发射亚音“D9”不是数字");
        QTest::newRow("settings file")
            << "The settings file '/x/s.conf' cannot be used (line 2: expected 'name = type "
               "value'). It is left unchanged and no settings are stored until it is corrected "
               "or removed."
            << QStringLiteral("设置文件“/x/s.conf”无法使用（第2行：应为“名称 = 类型 值”）。该文件"
                              "保持原样，在修正或删除之前不保存任何设置。");
        // Fixed texts stay, only the cause after them changes.
        QTest::newRow("file cause")
            << "Cannot create file \"/no/p.qz\". No such file or directory"
            << QStringLiteral("Cannot create file \"/no/p.qz\". 没有那个文件或目录");
        QTest::newRow("fixed grid message")
            << "'abc' is not a valid floating point value"
            << "'abc' is not a valid floating point value";
        QTest::newRow("fixed Chinese") << QStringLiteral("类 型 错 误！")
                                       << QStringLiteral("类 型 错 误！");
    }
    void ownAdditionsInChinese() {
        QFETCH(QString, english);
        QFETCH(QString, chinese);
        QCOMPARE(LocalizeMessage(english, Language::Chinese), chinese);
        // With English as the language, the message must come back exactly as given.
        QCOMPARE(LocalizeMessage(english, Language::English), english);
    }

    void aFileErrorShowsItsCauseInTheInterfaceLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("cause");
        QTest::newRow("Chinese") << int(Language::Chinese) << QStringLiteral("没有那个文件或目录");
        QTest::newRow("English") << int(Language::English) << "No such file or directory";
    }
    void aFileErrorShowsItsCauseInTheInterfaceLanguage() {
        QFETCH(int, language);
        QFETCH(QString, cause);
        ProgramFixture f;
        // Every language value is fed through the data column as an int and cast back here.
        f.program.startInLanguage(Language(language));
        TempDir dir;
        const QString path = QString::fromStdString(dir.Path("missing/plan.qz"));
        // The chooser answers with the path inside a folder that does not exist. path is captured
        // by reference and lives until the end of the test, past the command.
        f.program.setFileChooser([&](FileDialogMode, const QString&, QWidget*) { return path; });
        f.program.runCommand(Command::Save);
        // Exactly one message box is shown for the failed Save.
        QCOMPARE(f.answers.shown().size(), size_t(1));
        const QString text = f.answers.shown().front().text;
        // The fixed prefix with the path stays English in both languages; only the cause after it
        // follows the interface language.
        QVERIFY2(text.startsWith("Cannot create file \"" + path + "\". "), qPrintable(text));
        QVERIFY2(text.contains(cause), qPrintable(text));
    }
};

QTEST_MAIN(ChineseTextsTest)
#include "tst_chinese_texts.moc"
