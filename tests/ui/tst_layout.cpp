// Every caption fits its control at the window sizes the program uses, in both languages; with
// FW_SCREENSHOT_DIR set, the windows are also saved as PNG files there.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/qt/layout_checks.h"
#include "support/qt/ui_harness.h"
#include "ui/channel_grid.h"
#include "ui/dtmf_dialog.h"
#include "ui/features_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"

using namespace fw;
using namespace fw::test;

class LayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    // ClippedTexts lists each caption that does not fit its control; an empty list means all of
    // them fit.
    void captionsFit() {
        ProgramFixture f;
        DtmfDialog& dtmf = f.program.dtmfDialog();
        // Each language has its own features dialog, so both dialogs are checked.
        QWidget* windows[] = {&f.program.mainWindow(), &f.program.featuresDialog(Language::Chinese),
                              &f.program.featuresDialog(Language::English), &dtmf};
        for (QWidget* w : windows) {
            w->show();
            QCOMPARE(ClippedTexts(w), QStringList());
        }
        // Swaps the DTMF dialog to its other set of captions and checks them too; the second swap
        // puts the dialog back as it was.
        dtmf.exchangeCaptions();
        QCOMPARE(ClippedTexts(&dtmf), QStringList());
        dtmf.exchangeCaptions();
    }

    void mainWindowHasTheClientArea() {
        ProgramFixture f;
        MainWindow& main = f.program.mainWindow();
        // The client area and the grid's place are fixed, and a minimum equal to the maximum keeps
        // the window from being resized.
        QCOMPARE(main.centralWidget()->size(), QSize(744, 460));
        QCOMPARE(main.grid()->geometry(), QRect(15, 45, 717, 379));
        QCOMPARE(main.minimumSize(), main.maximumSize());
    }

    void screenshots() {
        if (qEnvironmentVariableIsEmpty("FW_SCREENSHOT_DIR"))
            QSKIP("FW_SCREENSHOT_DIR not set");
        ProgramFixture f;
        MainWindow& main = f.program.mainWindow();
        ChannelGrid* grid = main.grid();
        // One row per channel: frequency, RX tone, TX tone. An empty string leaves that cell
        // untouched.
        const char* plan[][3] = {{"145.5", "67", "d23n"},
                                 {"146.025", "", "100"},
                                 {"438.5", "d754i", ""},
                                 {"439.9875", "", ""},
                                 {"462.5625", "88.5", "88.5"}};
        for (int r = 0; r < int(std::size(plan)); ++r) {
            for (int c = 0; c < 3; ++c) {
                if (!*plan[r][c])
                    continue;
                // Grid row r + 1 holds plan row r, below the caption row. Entry 0 goes to column
                // 1, and entries 1 and 2 go to columns 3 and 4.
                grid->setCurrentCell(r + 1, c == 0 ? 1 : c + 2);
                grid->setFocus();
                TypeKeys(QString::fromLatin1(plan[r][c]));
                PressKey(Qt::Key_Return);
            }
        }
        grid->setCurrentCell(2, 1);
        // The status bar fills on its first refresh; then its panels lay out anew.
        QTRY_VERIFY(!main.statusText(0).isEmpty() && !main.statusText(2).isEmpty());
        // Waits for the window to stop changing, so the saved image shows its final layout.
        QVERIFY(WaitUntilSettled(&main));
        QVERIFY(SaveScreenshot(&main, "main-window"));
        auto& zh = f.program.featuresDialog(Language::Chinese);
        ShowActive(&zh);
        QVERIFY(SaveScreenshot(&zh, "optional-features-chinese"));
        auto& en = f.program.featuresDialog(Language::English);
        ShowActive(&en);
        QVERIFY(SaveScreenshot(&en, "optional-features-english"));
        auto& dtmf = f.program.dtmfDialog();
        ShowActive(&dtmf);
        QVERIFY(SaveScreenshot(&dtmf, "dtmf"));
    }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
