// File > Import CSV and Export CSV in the main window, with the file dialog answered through the
// program's file chooser and the report read from its window.
#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

#include "support/qt/ui_harness.h"
#include "support/temp_dir.h"
#include "ui/channel_grid.h"
#include "ui/look.h"
#include "ui/main_window.h"

using namespace fw;
using namespace fw::test;

namespace {

// Folder of CSV lists under the build-time test data directory. Only awkward.csv is read from it;
// the other lists are written into temporary folders by the tests themselves.
const std::string kLists = std::string(FW_TEST_DATA_DIR) + "/csv";

// Answers the program's file chooser from the test. Each call records the mode it was asked for
// and returns answer. An empty answer makes the command do nothing, as the cancelled case in
// importOfNothingUsableLeavesThePlan checks.
struct ChooserScript {
    std::optional<QString> answer;
    std::vector<FileDialogMode> modes;
    void install(Program& program) {
        // The lambda captures this, so answer can be changed between commands without installing
        // the chooser again.
        program.setFileChooser([this](FileDialogMode mode, const QString&, QWidget*) {
            modes.push_back(mode);
            return answer;
        });
    }
};

// Reads the text a grid cell shows. The item is used without a check, so the cell must already
// hold one.
QString Cell(ProgramFixture& f, int row, int column) {
    return f.program.mainWindow().grid()->item(row, column)->text();
}

// The report window the last command opened, or nullptr.
QDialog* Report(ProgramFixture& f) {
    // The last match is taken because two reports can exist for a moment. Pressing the file-order
    // button opens a new report while the old one is still a child, which is why the test waits
    // with QTRY_COMPARE until one is left.
    const auto reports = f.program.mainWindow().findChildren<QDialog*>("channelListReport");
    return reports.isEmpty() ? nullptr : reports.last();
}

QString ReportText(QDialog* report) {
    // The report must contain a text box with this object name, since the result of findChild is
    // used without a check.
    return report->findChild<QPlainTextEdit*>("channelListReportText")->toPlainText();
}

// Compares the whole caption exactly, so a caption in the other language gives nullptr. The tests
// use nullptr to show that a button is absent.
QPushButton* Button(QDialog* report, const QString& text) {
    for (QPushButton* button : report->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// Triggers the action through the menu rather than runCommand, so the test also proves the action
// sits in the first menu. A failed QVERIFY here returns from this helper only.
void TriggerFileItem(ProgramFixture& f, Command command) {
    QAction* action = f.program.mainWindow().menuAction(command);
    QVERIFY(action);
    QVERIFY(f.program.mainWindow().menu(0)->actions().contains(action));
    action->trigger();
}

}  // namespace

class ChannelListCommandsTest : public QObject {
    Q_OBJECT
  private slots:
    // Applies the program's look to the application once, before any test slot runs.
    void initTestCase() { ApplyLook(*qApp); }

    void itemsInBothLanguages() {
        ProgramFixture f;
        MainWindow& window = f.program.mainWindow();
        // The captions start in Chinese. applyCaptions then changes the text of the same action
        // objects in place.
        QCOMPARE(window.menuAction(Command::ImportCsv)->text(), QStringLiteral("导入CSV…"));
        QCOMPARE(window.menuAction(Command::ExportCsv)->text(), QStringLiteral("导出CSV…"));
        window.applyCaptions(CaptionSet::English);
        QCOMPARE(window.menuAction(Command::ImportCsv)->text(), QStringLiteral("Import CSV…"));
        QCOMPARE(window.menuAction(Command::ExportCsv)->text(), QStringLiteral("Export CSV…"));
        QVERIFY(window.menuAction(Command::ImportCsv)->isVisible());
    }

    void importFillsTheGridAndShowsTheReport() {
        ProgramFixture f;
        ChooserScript chooser;
        chooser.install(f.program);
        // Channel 5 is not in the list; its edit is still open when the import starts.
        ChannelGrid* grid = f.program.mainWindow().grid();
        // The value is typed with keys and no Enter, so the cell edit is still open when the
        // import is triggered.
        grid->setCurrentCell(5, kColRxFrequency);
        grid->setFocus();
        TypeKeys("145.5");

        chooser.answer = QString::fromStdString(kLists + "/awkward.csv");
        TriggerFileItem(f, Command::ImportCsv);
        // Exactly one chooser call is made, and it asks for the import mode.
        QCOMPARE(chooser.modes, std::vector<FileDialogMode>{FileDialogMode::ImportCsv});
        QCOMPARE(Cell(f, 1, kColRxFrequency), QStringLiteral("476.42500"));
        QCOMPARE(Cell(f, 1, kColTxTone), QStringLiteral("D023N"));
        QCOMPARE(Cell(f, 2, kColRxFrequency), QStringLiteral("462.72500"));
        // The open edit on row 5 is kept through the import and shown with five decimals (145.5
        // becomes 145.50000).
        QCOMPARE(Cell(f, 5, kColRxFrequency), QStringLiteral("145.50000"));
        // Grid row 1 and Channels[0] hold the same value, so grid rows run one ahead of the plan's
        // channel index.
        QCOMPARE(f.program.session().plan.Channels[0].RxFrequency, std::string("476.42500"));

        QDialog* report = Report(f);
        QVERIFY(report);
        QVERIFY(report->isVisible());
        QCOMPARE(report->windowTitle(), QStringLiteral("导入CSV"));
        auto* text = report->findChild<QPlainTextEdit*>("channelListReportText");
        QVERIFY(text->isReadOnly());
        // Each row that is not imported is listed with its file line, its name and the reason.
        QVERIFY(ReportText(report).contains(
            QStringLiteral("第7行（Far）：Location 17 不是本机的信道（1–16），未导入")));
        // The count summary closes the text: here 3 rows imported and 5 not.
        QVERIFY(ReportText(report).endsWith(QStringLiteral("导入3行，未导入5行")));
        QTest::mouseClick(Button(report, QStringLiteral("复制")), Qt::LeftButton);
        // Copy puts the whole report text on the clipboard, unchanged.
        QCOMPARE(QGuiApplication::clipboard()->text(), ReportText(report));
        QTest::mouseClick(Button(report, QStringLiteral("关闭")), Qt::LeftButton);
        // After Close the report may take an event-loop turn to leave the window's children, hence
        // QTRY_VERIFY.
        QTRY_VERIFY(Report(f) == nullptr);
        // Import problems appear only in the report; no message box is recorded by f.answers.
        QVERIFY(f.answers.shown().empty());
    }

    void importOfNothingUsableLeavesThePlan() {
        ProgramFixture f;
        ChooserScript chooser;
        chooser.install(f.program);
        TempDir dir;
        // The only data row has Location 17, outside channels 1–16, so the file holds no usable
        // row. missing.csv is never written, so reading it fails.
        WriteFile(dir.Path("far.csv"), "Location,Frequency\n17,446.00625\n");
        const ChannelPlan before = f.program.session().plan;
        const std::vector<std::pair<std::string, QString>> cases = {
            {dir.Path("far.csv"), QStringLiteral("没有可用的行，未导入任何信道")},
            {dir.Path("missing.csv"), QStringLiteral("无法读取文件")},
        };
        for (const auto& [path, why] : cases) {
            chooser.answer = QString::fromStdString(path);
            f.program.runCommand(Command::ImportCsv);
            QVERIFY(Report(f));
            QVERIFY2(ReportText(Report(f)).contains(why), qPrintable(ReportText(Report(f))));
            // The plan must compare equal to the copy taken before both failed imports.
            QVERIFY(f.program.session().plan == before);
            Report(f)->close();
            // Waits until the report is gone, so that Report(f) in the next case finds only the
            // new report.
            QTRY_VERIFY(Report(f) == nullptr);
        }
        // Cancelled: nothing happens.
        chooser.answer.reset();
        f.program.runCommand(Command::ImportCsv);
        QVERIFY(Report(f) == nullptr);
    }

    // A list counted from 0 leaves its first row out by Location; the report offers file order.
    void listCountedFromZeroTakenInFileOrder() {
        ProgramFixture f;
        ChooserScript chooser;
        chooser.install(f.program);
        TempDir dir;
        std::string list = "Location,Name,Frequency\r\n";
        for (int location = 0; location < 17; ++location)
            list += std::to_string(location) + ",," + std::to_string(401 + location) + "\r\n";
        WriteFile(dir.Path("zero.csv"), list);
        chooser.answer = QString::fromStdString(dir.Path("zero.csv"));
        f.program.runCommand(Command::ImportCsv);
        QCOMPARE(Cell(f, 1, kColRxFrequency), QStringLiteral("402.00000"));
        QDialog* report = Report(f);
        // 16 rows are imported and 1 is not: the row with Location 0.
        QVERIFY(ReportText(report).endsWith(QStringLiteral("导入16行，未导入1行")));
        QPushButton* inFileOrder = Button(report, QStringLiteral("按文件顺序导入"));
        QVERIFY(inFileOrder);
        QTest::mouseClick(inFileOrder, Qt::LeftButton);
        QCOMPARE(Cell(f, 1, kColRxFrequency), QStringLiteral("401.00000"));
        QCOMPARE(Cell(f, 16, kColRxFrequency), QStringLiteral("416.00000"));
        QTRY_COMPARE(f.program.mainWindow().findChildren<QDialog*>("channelListReport").size(), 1);
        report = Report(f);
        QVERIFY(ReportText(report).contains(QStringLiteral("第18行：16个信道已满，未导入")));
        // Already in file order: nothing more to offer.
        QVERIFY(Button(report, QStringLiteral("按文件顺序导入")) == nullptr);
    }

    void exportWritesTheListSilently() {
        ProgramFixture f;
        ChooserScript chooser;
        chooser.install(f.program);
        TempDir dir;
        ChannelGrid* grid = f.program.mainWindow().grid();
        grid->setCurrentCell(3, kColRxFrequency);
        grid->setFocus();
        TypeKeys("446.00625");
        chooser.answer = QString::fromStdString(dir.Path("list.csv"));
        TriggerFileItem(f, Command::ExportCsv);
        QCOMPARE(chooser.modes, std::vector<FileDialogMode>{FileDialogMode::ExportCsv});
        const std::string list = ReadFile(dir.Path("list.csv"));
        // Channel 3 is written with a CRLF before and after it, its frequency with six decimals,
        // and defaults in the other columns.
        QVERIFY(list.find("\r\n3,CH3,446.006250,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,"
                          "6.25,,5.0W,[fw sig=encryption pttid=off],,,,\r\n") != std::string::npos);
        // A successful export opens no report.
        QVERIFY(Report(f) == nullptr);

        // A folder that cannot be written: the plan stays, the report says why.
        chooser.answer = QString::fromStdString(dir.Path("no/such/list.csv"));
        f.program.runCommand(Command::ExportCsv);
        QVERIFY(Report(f));
        QVERIFY(ReportText(Report(f)).startsWith(QStringLiteral("无法写入文件")));
    }
};

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(ChannelListCommandsTest)
#include "tst_channel_list_commands.moc"
