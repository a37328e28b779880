// How the windows look where they used to look wrong: the preview's status text, message boxes
// over their window, the save dialog's columns, the tone drop-down's rows, the preview's printer
// set-up dialog.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <functional>

#include "report/print_preview_window.h"
#include "support/qt/layout_checks.h"
#include "support/qt/ui_harness.h"
#include "ui/channel_grid.h"
#include "ui/file_chooser.h"
#include "ui/look.h"
#include "ui/main_window.h"
#include "ui/read_dialog.h"

using namespace fw;
using namespace fw::test;

namespace {

// Runs `inspect` on the modal window a call opens, then closes it.
void WhenModalOpens(std::function<void(QWidget*)> inspect) {
    // Posted to the event loop, so it runs while the caller is blocked inside the modal window's
    // own loop. Rejecting the dialog afterwards ends that loop, and the blocked call returns.
    QTimer::singleShot(0, [inspect] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        QWidget* modal = QApplication::activeModalWidget();
        inspect(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
}

// The height of a drop-down list's rows in the grid's editor of `column`.
int DropDownRowHeight(ChannelGrid* grid, int column) {
    grid->setCurrentCell(1, column);
    grid->setFocus();
    // Opens the editor of row 1's cell in `column`; the editor, or a child of it, then has focus.
    grid->edit(grid->currentIndex());
    QWidget* editor = QApplication::focusWidget();
    QComboBox* combo = qobject_cast<QComboBox*>(editor);
    // The focus may sit in a child of the combo box, such as its line edit, so the parent is tried
    // as well.
    if (!combo && editor)
        combo = qobject_cast<QComboBox*>(editor->parentWidget());
    // -1 when no combo box is found, which the caller's positive-height check catches.
    const int height = combo ? combo->view()->sizeHintForRow(0) : -1;
    // Closes the editor, so the next call can open another one.
    grid->commitOpenEditor();
    return height;
}

}  // namespace

class LooksTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    void previewStatusTextFits_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Chinese") << int(Language::Chinese);
        QTest::newRow("English") << int(Language::English);
    }
    void previewStatusTextFits() {
        QFETCH(int, language);
        ProgramFixture f;
        f.program.startInLanguage(Language(language));
        f.program.runCommand(Command::PrintPreview);
        PrintPreviewWindow& preview = f.program.previewWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        auto* status = preview.findChild<QStatusBar*>();
        QVERIFY(status);
        const QList<QLabel*> labels = status->findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        QVERIFY(!labels.front()->text().isEmpty());
        for (QLabel* label : labels) {
            // Chinese page texts are drawn by the CJK face: the tallest family's glyphs count.
            int textHeight = 0;
            // A font may list several families, and each can draw different glyphs. The height
            // needed is the tallest tight bounding box among them.
            for (const QString& family : label->font().families()) {
                QFont single = label->font();
                single.setFamilies({family});
                textHeight = std::max(
                    textHeight, QFontMetrics(single).tightBoundingRect(label->text()).height());
            }
            // The label must end above the status bar's bottom edge.
            QVERIFY2(label->geometry().bottom() < status->height(), "inside the status bar");
            QVERIFY2(label->contentsRect().height() >= textHeight,
                     qPrintable(QString("text %1 px in %2 px")
                                    .arg(textHeight)
                                    .arg(label->contentsRect().height())));
            // Legible all the same.
            QVERIFY(QFontInfo(label->font()).pixelSize() >= 9);
        }
        preview.close();
    }

    void messageBoxesOpenCentredOnTheirWindow() {
        ProgramFixture f;
        ReadDialog& dialog = f.program.readDialog();
        f.program.runCommand(Command::ReadFromRadio);
        QVERIFY(ShowActive(&dialog));
        // Made without an answerer, these boxes really open, so their position on screen can be
        // measured.
        MessageBoxes boxes;  // real boxes, not scripted
        QPoint boxCentre;
        // Registered before the box opens, because chineseBox blocks until the box closes.
        WhenModalOpens([&](QWidget* box) { boxCentre = box->frameGeometry().center(); });
        boxes.chineseBox(&dialog, BoxCaption::Hint, QStringLiteral("密码错误！"),
                         MessageIcon::Information, {MessageButton::Ok});
        const QPoint ownerCentre = dialog.frameGeometry().center();
        // Up to 2 px in all between the two centres is allowed, for rounding.
        QVERIFY2((boxCentre - ownerCentre).manhattanLength() <= 2,
                 qPrintable(QString("box centre (%1, %2), window centre (%3, %4)")
                                .arg(boxCentre.x())
                                .arg(boxCentre.y())
                                .arg(ownerCentre.x())
                                .arg(ownerCentre.y())));
    }

    void saveDialogColumnsShowTheirTexts() {
        ProgramFixture f;
        QStringList squeezed;
        WhenModalOpens([&](QWidget* modal) {
            // The tree view of the file dialog's detail list, found by its object name. The loop
            // starts at column 1 and skips hidden columns.
            auto* tree = modal->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(tree);
            QHeaderView* header = tree->header();
            for (int i = 1; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                const QString title =
                    tree->model()->headerData(i, Qt::Horizontal).toString();
                // The title's width plus 12 px of room is needed in each column.
                const int needed = header->fontMetrics().horizontalAdvance(title) + 12;
                if (header->sectionSize(i) < needed)
                    squeezed << QString("%1: %2 < %3").arg(title).arg(header->sectionSize(i)).arg(needed);
            }
        });
        // Blocks until the callback has measured the columns and rejected the dialog.
        ChoosePlanFile(FileDialogMode::Save, QStringLiteral("plan.qz"), &f.program.mainWindow());
        QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join("; ")));
    }

    void toneRowsAreAsRoomyAsTheOtherLists() {
        ProgramFixture f;
        ChannelGrid* grid = f.program.mainWindow().grid();
        // Row 1 is filled and its frequency typed, so the row is a live channel whose drop-down
        // editors open.
        f.program.session().plan.Channels[0].RxFrequency = "145.00000";
        grid->setCurrentCell(1, kColRxFrequency);
        grid->setFocus();
        TypeKeys("145");
        PressKey(Qt::Key_Return);
        const int power = DropDownRowHeight(grid, kColTxPower);
        const int tone = DropDownRowHeight(grid, kColRxTone);
        QVERIFY(power > 0);
        // The tone list's rows must match the power list's in height.
        QCOMPARE(tone, power);
    }

    void printerSetupIsAPageSetup() {
        ProgramFixture f;
        f.program.runCommand(Command::PrintPreview);
        PrintPreviewWindow& preview = f.program.previewWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QString title;
        bool pageSetup = false;
        WhenModalOpens([&](QWidget* modal) {
            title = modal->windowTitle();
            // Passes only if the modal window is a QPageSetupDialog. The title check below allows
            // "Print" in the title only together with "Setup".
            pageSetup = qobject_cast<QPageSetupDialog*>(modal) != nullptr;
        });
        QTest::mouseClick(preview.button(PreviewButton::PrinterSetup), Qt::LeftButton);
        QVERIFY2(pageSetup, qPrintable(title));
        QVERIFY(!title.contains("Print", Qt::CaseInsensitive) || title.contains("Setup"));
        preview.close();
    }

    // With FW_SCREENSHOT_DIR set: the question before leaving unsaved edits, as a real box with
    // Qt's standard buttons in each interface language.
    void screenshots() {
        if (qEnvironmentVariableIsEmpty("FW_SCREENSHOT_DIR"))
            QSKIP("FW_SCREENSHOT_DIR not set");
        for (Language language : {Language::Chinese, Language::English}) {
            ProgramFixture f;
            f.program.startInLanguage(language);
            QVERIFY(ShowActive(&f.program.mainWindow()));
            f.program.session().plan.Channels[0].RxFrequency = "145.00000";
            // An empty answerer makes the program open real boxes, so they can be saved as images.
            f.program.session().messages.setAnswerer({});
            const QString name = language == Language::Chinese ? "leave-question-chinese"
                                                               : "leave-question-english";
            bool saved = false;
            WhenModalOpens([&](QWidget* box) { saved = SaveScreenshot(box, name); });
            // The box is rejected, so the program reports that the plan may not be left.
            QVERIFY(!f.program.mayLeavePlan());
            QVERIFY(saved);
        }
    }
};

QTEST_MAIN(LooksTest)
#include "tst_looks.moc"
