// Open, Save and the print preview command of the main window, with the file dialogs answered
// through the program's file chooser.
#include <sys/resource.h>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <optional>

#include "report/print_preview_window.h"
#include "store/plan_file.h"
#include "support/qt/ui_harness.h"
#include "support/temp_dir.h"
#include "ui/channel_grid.h"
#include "ui/dtmf_dialog.h"
#include "ui/features_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"

using namespace fw;
using namespace fw::test;

namespace {

const std::string kData = FW_TEST_DATA_DIR;

// Answers the file dialogs with `answer` and records what they offered.
struct ChooserScript {
    // Returned by every dialog call; left as std::nullopt it makes Open behave as cancelled, as
    // cancelledOpenStillRunsTheEnablingRules relies on.
    std::optional<QString> answer;
    // Every name the dialogs offered, in call order; tests read back() for the latest one.
    std::vector<QString> offered;
    void install(Program& program) {
        // The lambda captures this, so the ChooserScript must stay alive for as long as the
        // program may still open a file dialog.
        program.setFileChooser([this](FileDialogMode, const QString& name, QWidget*) {
            offered.push_back(name);
            return answer;
        });
    }
};

// Moves the cursor to the receive-frequency column of `row` and types `text` without pressing
// Return, so the cell is left in an open edit; each caller decides whether Return commits it or a
// command must commit it.
void EnterRxFrequency(ProgramFixture& f, int row, const QString& text) {
    ChannelGrid* grid = f.program.mainWindow().grid();
    grid->setCurrentCell(row, kColRxFrequency);
    grid->setFocus();
    TypeKeys(text);
}

}  // namespace

class PlanFileCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    // Ctrl+S while 145.5 is still being typed must commit it first: the file equals PlanFileText
    // of the session plan and holds 1,145.50000,145.50000. Then 150 is committed, so Open first
    // asks about the unsaved change, is told Discard, and reads the file back, putting 145.50000
    // in the cell again.
    void saveCommitsTheOpenEditAndOpenReadsItBack() {
        TempDir dir;
        ProgramFixture f;
        ChooserScript chooser;
        chooser.install(f.program);
        // Still being typed when Save is chosen.
        EnterRxFrequency(f, 1, "145.5");
        chooser.answer = QString::fromStdString(dir.Path("plan.qz"));
        QTest::keyClick(&f.program.mainWindow(), Qt::Key_S, Qt::ControlModifier);
        // No message box at all: a successful save is silent.
        QVERIFY(f.answers.shown().empty());
        const std::string saved = ReadFile(dir.Path("plan.qz"));
        QCOMPARE(saved, PlanFileText(f.program.session().plan, Language::Chinese));
        QVERIFY(saved.find("1,145.50000,145.50000") != std::string::npos);

        EnterRxFrequency(f, 1, "150");
        PressKey(Qt::Key_Return);
        chooser.answer = QString::fromStdString(dir.Path("plan.qz"));
        f.answers.setNextAnswer(MessageButton::Discard);  // the unsaved 150
        f.program.runCommand(Command::Open);
        QCOMPARE(f.program.mainWindow().grid()->item(1, kColRxFrequency)->text(),
                 QStringLiteral("145.50000"));
        // Each dialog offers the name chosen in it last.
        f.program.runCommand(Command::Save);
        // The Save dialog offers the path last chosen in the Open dialog, not only the one from
        // the earlier Save.
        QCOMPARE(chooser.offered.back(), QString::fromStdString(dir.Path("plan.qz")));
    }

    // After New, the Open dialog offers a single space instead of the /tmp/old.qz stored before
    // it.
    void newOffersABlankName() {
        ProgramFixture f;
        ChooserScript chooser;
        chooser.install(f.program);
        f.program.session().fileNames.open = QStringLiteral("/tmp/old.qz");
        f.answers.setNextAnswer(MessageButton::Cancel);
        f.program.mainWindow().runCommand(Command::New);
        f.program.runCommand(Command::Open);
        QCOMPARE(chooser.offered.back(), QStringLiteral(" "));
    }

    // With no answer scripted the chooser returns std::nullopt; even so, Open must re-enable the
    // hand-disabled backup control while leaving the plan exactly as it was.
    void cancelledOpenStillRunsTheEnablingRules() {
        ProgramFixture f;
        ChooserScript chooser;
        chooser.install(f.program);
        OptionalFeaturesDialog& features = f.program.currentFeaturesDialog();
        QWidget* backup = features.control(FeatureRole::ScramblerBackup);
        backup->setEnabled(false);  // the rule enables it while the scrambler is off
        const ChannelPlan before = f.program.session().plan;
        f.program.runCommand(Command::Open);
        QVERIFY(backup->isEnabled());
        QVERIFY(f.program.session().plan == before);
    }

    // `language` is cast to Language; `content` is written to the file unless empty; `text` is
    // only a prefix of the message; `caption` is checked only when non-empty; `rulesRun` says
    // whether the backup control ends up enabled again.
    void failuresAreReportedAndLoseNothing_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("rulesRun");
        QTest::newRow("wrong type zh") << 0 << "hello\r\n"
                                       << QStringLiteral("类 型 错 误！") << "错误" << true;
        QTest::newRow("wrong type en") << 1 << "hello\r\n"
                                       << "Error Type ！"
                                       << "Error" << true;
        QTest::newRow("truncated") << 0 << "qz_tmr33cV1.1\r\n0\r\n"
                                   << "List index out of bounds (2)"
                                   << "" << false;
        // Empty content means no file is written at all, so Open meets a path that does not exist.
        QTest::newRow("missing") << 0 << ""
                                 << "Cannot open file"
                                 << "" << false;
    }
    void failuresAreReportedAndLoseNothing() {
        QFETCH(int, language);
        QFETCH(QString, content);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(bool, rulesRun);
        TempDir dir;
        const std::string path = dir.Path("bad.qz");
        if (!content.isEmpty())
            WriteFile(path, content.toStdString());
        ProgramFixture f;
        f.program.session().language = static_cast<Language>(language);
        ChooserScript chooser;
        chooser.install(f.program);
        chooser.answer = QString::fromStdString(path);
        QWidget* backup = f.program.currentFeaturesDialog().control(FeatureRole::ScramblerBackup);
        backup->setEnabled(false);
        const ChannelPlan before = f.program.session().plan;
        f.program.runCommand(Command::Open);
        QCOMPARE(f.answers.shown().size(), size_t(1));
        // A prefix match, because the message may carry more after it; on failure the whole text
        // is printed.
        QVERIFY2(f.answers.shown()[0].text.startsWith(text), qPrintable(f.answers.shown()[0].text));
        if (!caption.isEmpty())
            QCOMPARE(f.answers.shown()[0].caption, caption);
        QCOMPARE(f.answers.shown()[0].icon, MessageIcon::Error);
        // In every row the failed Open leaves the plan as it was, whether or not the enabling
        // rules ran.
        QVERIFY(f.program.session().plan == before);
        QCOMPARE(backup->isEnabled(), rulesRun);
    }

    void failedSaveLeavesTheOldFile() {
        TempDir dir;
        const std::string path = dir.Path("plan.qz");
        WriteFile(path, "old contents\r\n");
        ProgramFixture f;
        ChooserScript chooser;
        chooser.install(f.program);
        chooser.answer = QString::fromStdString(path);
        // A file-size limit makes the write fail part-way, as a full disk would.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // A 100-byte cap stops the plan text part-way through the write.
        limit.rlim_cur = 100;
        setrlimit(RLIMIT_FSIZE, &limit);
        f.program.runCommand(Command::Save);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(f.answers.shown().size(), size_t(1));
        QVERIFY(f.answers.shown()[0].text.startsWith(QStringLiteral("Cannot create file")));
        // The target keeps its old 14 bytes, so a failed save must not have cut the existing file
        // short.
        QCOMPARE(ReadFile(path), std::string("old contents\r\n"));
    }

    // Ctrl+P with the features dialog shown and row 3 still being edited: the preview appears, the
    // main window and features dialog hide, and the report holds the one committed channel.
    // Closing the preview emits previewEnded once and brings back only the main window.
    void printPreviewHidesTheMainWindowUntilItEnds() {
        ProgramFixture f;
        MainWindow& main = f.program.mainWindow();
        f.program.runCommand(Command::OptionalFeatures);
        QVERIFY(f.program.currentFeaturesDialog().isVisible());
        EnterRxFrequency(f, 3, "145.5");
        QTest::keyClick(&main, Qt::Key_P, Qt::ControlModifier);
        PrintPreviewWindow& preview = f.program.previewWindow();
        QVERIFY(preview.isVisible());
        QVERIFY(!main.isVisible());
        QVERIFY(!f.program.currentFeaturesDialog().isVisible());
        // The open edit was committed before the report was made.
        QCOMPARE(f.program.channelReport().ChannelList().size(), size_t(1));
        QSignalSpy ended(&preview, &PrintPreviewWindow::previewEnded);
        preview.close();
        QCOMPARE(ended.size(), 1);
        QVERIFY(main.isVisible());
        QVERIFY(!f.program.currentFeaturesDialog().isVisible());
    }

    // Print asks for confirmation through the scripted answers; Cancel stops it before any
    // preview, so the main window stays shown.
    void printAsksThroughTheMessageSeam() {
        ProgramFixture f;
        f.answers.setNextAnswer(MessageButton::Cancel);
        f.program.runCommand(Command::Print);
        QCOMPARE(f.answers.shown().size(), size_t(1));
        QCOMPARE(f.answers.shown()[0].text, QStringLiteral("确定要打印吗?"));
        QCOMPARE(f.answers.shown()[0].caption, QStringLiteral("提示"));
        QVERIFY(f.program.mainWindow().isVisible());
    }
};

QTEST_MAIN(PlanFileCommandsTest)
#include "tst_plan_file_commands.moc"
