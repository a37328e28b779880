// Verify Radio, Restore Backup and the image archive of the window program, driven as a user
// drives them against the radio simulator on a pseudo-terminal.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "image/codec.h"
#include "link/clone_transfer.h"
#include "store/image_archive.h"
#include "store/plan_file.h"
#include "support/qt/transfer_helpers.h"
#include "support/qt/ui_harness.h"
#include "support/radiosim_process.h"
#include "support/temp_dir.h"
#include "ui/archive_dialog.h"
#include "ui/plan_history.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/radio_link.h"
#include "ui/radio_safety.h"
#include "ui/read_dialog.h"
#include "ui/write_dialog.h"

using namespace fw;
using namespace fw::test;

namespace {

// Folder of the test data files, from the FW_TEST_DATA_DIR build definition.
const std::string kData = FW_TEST_DATA_DIR;

// Dereferences the result without a check, so the program must own a RadioSafety child.
RadioSafety& Safety(Program& program) {
    return *program.findChild<RadioSafety*>();
}

// Returns an empty QString when nothing was shown, so startsWith and contains checks fail instead
// of indexing an empty list.
QString LastMessage(const ScriptedAnswers& answers) {
    return answers.shown().empty() ? QString() : answers.shown().back().text;
}

// Any listing error yields an empty vector; the error text is dropped, so the size checks report
// it.
std::vector<ArchivedImage> Archive() {
    std::string error;
    return ListImageArchive(ImageArchiveFolder(), error).value_or(std::vector<ArchivedImage>{});
}

// `image{}` starts all zero, so any bytes the file does not cover stay zero.
MemoryImage ImageFrom(const std::string& path) {
    const std::string bytes = ReadFile(path);
    MemoryImage image{};
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

// Runs `action` and answers the archive dialog it opens by choosing row `row` and Open.
void ChooseFromArchive(QAction* action, int row, QStringList* shownRows = nullptr) {
    // The zero-delay timer fires inside the event loop of the modal dialog that trigger() opens,
    // so the dialog is already the active modal widget. The QVERIFY inside it returns from the
    // lambda only.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<ArchiveDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        for (int i = 0; shownRows && i < dialog->list()->count(); ++i)
            shownRows->append(dialog->list()->item(i)->text());
        dialog->list()->setCurrentRow(row);
        QTest::mouseClick(dialog->openButton(), Qt::LeftButton);
    });
    // trigger() blocks until the dialog closes, so the chosen image is handled before this
    // function returns.
    action->trigger();
}

}  // namespace

class RadioSafetyTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }
    // Every test keeps its images in a folder of its own.
    void init() {
        data_ = std::make_unique<TempDir>();
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data_->path().string()));
    }

    void menuItemsSitBesideTheSpecifiedOnes() {
        ProgramFixture f;
        RadioSafety& safety = Safety(f.program);
        QCOMPARE(safety.verifyAction()->text(), QStringLiteral("校验对讲机"));
        QCOMPARE(safety.restoreAction()->text(), QStringLiteral("从备份恢复…"));
        f.program.session().language = Language::English;
        safety.applyLanguage();
        QCOMPARE(safety.verifyAction()->text(), QStringLiteral("Verify Radio"));
        QCOMPARE(safety.restoreAction()->text(), QStringLiteral("Restore Backup…"));
    }

    // Verify reads the radio, lists differences and keeps the read image without touching the plan
    // or the undo history. A real read then changes the plan, and the next Verify reports 一致. The
    // write adds a fourth image: three reads plus one written.
    void readsWritesAndVerifyKeepImagesAndVerifyLeavesThePlan() {
        TempDir dir;
        // The simulator's own memory, which a read and a write carry through unchanged.
        RadioSimProcess sim({"--password", "1", "--save", dir.Path("saved.bin")});
        QVERIFY2(sim.Started(), sim.Error().c_str());
        ProgramFixture f;
        UsePort(f.program, sim.Path());
        const ChannelPlan startup = f.program.session().plan;
        // Baseline count of undo steps, so the test can show Verify adds none.
        const int steps = f.program.history().stack().count();

        // Verify against the blank start-up plan: the differences, and the plan untouched.
        Safety(f.program).verifyAction()->trigger();
        ReadDialog& read = f.program.readDialog();
        QVERIFY(ShowActive(&read));
        QVERIFY(RunTransfer(f.program, read, "1"));
        const QString differences = LastMessage(f.answers);
        QVERIFY2(differences.startsWith(QStringLiteral("对讲机中的数据与计划不同：\n")),
                 qPrintable(differences));
        QVERIFY2(differences.contains(
                     QStringLiteral("信道 1 接收频率：计划中为 （空），对讲机中为 435.12500")) &&
                     differences.contains(QStringLiteral("信道 3 扫描添加")),
                 qPrintable(differences));
        QVERIFY(f.program.session().plan == startup);
        // No undo step and no save: the read was Verify's, not the user's.
        QCOMPARE(f.program.history().stack().count(), steps);
        QVERIFY(!f.program.history().isModified());
        QCOMPARE(Archive().size(), size_t(1));
        read.hide();

        // A read takes the radio's plan; Verify then finds it matching.
        f.program.mainWindow().runCommand(Command::ReadFromRadio);
        QVERIFY(ShowActive(&read));
        QVERIFY(RunTransfer(f.program, read, "1"));
        QVERIFY(!(f.program.session().plan == startup));
        read.hide();
        Safety(f.program).verifyAction()->trigger();
        QVERIFY(ShowActive(&read));
        QVERIFY(RunTransfer(f.program, read, "1"));
        QCOMPARE(LastMessage(f.answers), QStringLiteral("一致"));
        read.hide();

        // A write keeps the image the radio holds afterwards.
        WriteDialog& write = f.program.writeDialog();
        f.program.mainWindow().runCommand(Command::WriteToRadio);
        QVERIFY(ShowActive(&write));
        QVERIFY(RunTransfer(f.program, write, "1"));
        write.hide();
        const auto images = Archive();
        QCOMPARE(images.size(), size_t(4));
        // The archive lists newest first, so front() is the image kept by the write.
        QCOMPARE(images.front().kind, ImageKind::Written);
        // The simulator is stopped before saved.bin is read, and the written image must match it
        // byte for byte.
        QVERIFY(sim.Stop());
        QCOMPARE(ImageFrom(images.front().path), ImageFrom(dir.Path("saved.bin")));
    }

    // Two images kept at times 1000000 and 2000000 appear newest first: the blank written one,
    // shown with no channels, then the read one. Row 1 restores the read image as if read from the
    // radio, so the plan matches the stored Chinese plan text and the link's memory holds those
    // bytes for the next write.
    void restoreBackupOpensAKeptImageAsThePlan() {
        ProgramFixture f;
        const MemoryImage unusual = ImageFrom(kData + "/radio_unusual.bin");
        MemoryImage blank;
        blank.fill(0xFF);
        QVERIFY(KeepImage(unusual, ImageKind::Read, ImageArchiveFolder(), 1000000).ok());
        QVERIFY(KeepImage(blank, ImageKind::Written, ImageArchiveFolder(), 2000000).ok());

        QStringList rows;
        ChooseFromArchive(Safety(f.program).restoreAction(), 1, &rows);
        QCOMPARE(rows.size(), 2);
        QVERIFY2(
            rows[0].contains(QStringLiteral("写入")) && rows[0].contains(QStringLiteral("无信道")),
            qPrintable(rows[0]));
        QVERIFY2(rows[1].contains(QStringLiteral("读取")), qPrintable(rows[1]));
        // As a read of that memory: the plan, the grid, and the bytes the next write carries.
        QCOMPARE(PlanFileText(f.program.session().plan, Language::Chinese),
                 ReadFile(kData + "/radio_unusual_zh.qz"));
        QCOMPARE(f.program.radioLink().transfer().Memory(), unusual);
    }

    // An empty archive gives one message. A 100-byte file named like a read image is refused for
    // not being 1024 bytes. Neither case changes the plan.
    void badArchivesAreOneMessageAndLeaveThePlan() {
        ProgramFixture f;
        const ChannelPlan startup = f.program.session().plan;
        Safety(f.program).restoreAction()->trigger();
        QCOMPARE(LastMessage(f.answers), QStringLiteral("备份中还没有映像。"));

        std::filesystem::create_directories(ImageArchiveFolder());
        WriteFile(ImageArchiveFolder() + "/20261212-143005-read.bin", std::string(100, '\0'));
        ChooseFromArchive(Safety(f.program).restoreAction(), 0);
        QVERIFY2(LastMessage(f.answers).startsWith(QStringLiteral("不是 1024 字节的映像：")),
                 qPrintable(LastMessage(f.answers)));
        QVERIFY(f.program.session().plan == startup);
    }

    void aReadStandsWhenItsImageCannotBeKept() {
        // A file where the archive's folder should be.
        WriteFile(data_->Path("freqwriter"), "x");
        RadioSimProcess sim({"--no-pace"});
        QVERIFY2(sim.Started(), sim.Error().c_str());
        ProgramFixture f;
        UsePort(f.program, sim.Path());
        const ChannelPlan startup = f.program.session().plan;
        ReadDialog& read = f.program.readDialog();
        f.program.mainWindow().runCommand(Command::ReadFromRadio);
        QVERIFY(ShowActive(&read));
        TransferOutcome outcome{};
        QVERIFY(RunTransfer(f.program, read, "", &outcome));
        // The transfer counts as succeeded even though the image was not kept; the only trace is
        // one message naming the failure.
        QCOMPARE(outcome, TransferOutcome::Succeeded);
        QVERIFY2(LastMessage(f.answers).startsWith(QStringLiteral("未能保存映像：cannot create")),
                 qPrintable(LastMessage(f.answers)));
        QVERIFY(!(f.program.session().plan == startup));  // the read itself stands
    }

  private:
    // Owns each test's XDG_DATA_HOME folder; replaced by init() before every test.
    std::unique_ptr<TempDir> data_;
};

QTEST_MAIN(RadioSafetyTest)
#include "tst_radio_safety.moc"
