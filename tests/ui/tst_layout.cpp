// Every caption fits its control at the window sizes the program uses, in both languages; with
// FW_SCREENSHOT_DIR set, the windows are also saved as PNG files there.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/qt/ui_harness.h"
#include "ui/channel_grid.h"
#include "ui/dtmf_dialog.h"
#include "ui/features_dialog.h"
#include "ui/look.h"
#include "ui/main_window.h"

using namespace fw;
using namespace fw::test;

namespace {

// Texts that do not fit, as "text (needed > given)".
QStringList Clipped(QWidget* window) {
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisibleTo(window))
            continue;
        int needed = 0;
        QString text;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            needed = label->sizeHint().width();
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            // Push buttons ask for a minimum width beyond their text; the text is what must fit.
            if (qobject_cast<QPushButton*>(button))
                needed = button->fontMetrics().horizontalAdvance(text) + 12;
            else if (!text.isEmpty())
                needed = button->sizeHint().width();
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            text = group->title();
            needed = group->fontMetrics().horizontalAdvance(text) + 16;
        }
        if (needed > w->width())
            out << QStringLiteral("%1 (%2 > %3)").arg(text).arg(needed).arg(w->width());
    }
    return out;
}

void Save(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("FW_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QVERIFY(window->grab().save(dir + "/" + name + ".png"));
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { ApplyLook(*qApp); }

    void captionsFit() {
        ProgramFixture f;
        DtmfDialog& dtmf = f.program.dtmfDialog();
        QWidget* windows[] = {&f.program.mainWindow(), &f.program.featuresDialog(Language::Chinese),
                              &f.program.featuresDialog(Language::English), &dtmf};
        for (QWidget* w : windows) {
            w->show();
            QCOMPARE(Clipped(w), QStringList());
        }
        dtmf.exchangeCaptions();
        QCOMPARE(Clipped(&dtmf), QStringList());
        dtmf.exchangeCaptions();
    }

    void mainWindowHasTheClientArea() {
        ProgramFixture f;
        MainWindow& main = f.program.mainWindow();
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
        const char* plan[][3] = {{"145.5", "67", "d23n"},
                                 {"146.025", "", "100"},
                                 {"438.5", "d754i", ""},
                                 {"439.9875", "", ""},
                                 {"462.5625", "88.5", "88.5"}};
        for (int r = 0; r < int(std::size(plan)); ++r) {
            for (int c = 0; c < 3; ++c) {
                if (!*plan[r][c])
                    continue;
                grid->setCurrentCell(r + 1, c == 0 ? 1 : c + 2);
                grid->setFocus();
                TypeKeys(QString::fromLatin1(plan[r][c]));
                PressKey(Qt::Key_Return);
            }
        }
        grid->setCurrentCell(2, 1);
        QTest::qWait(150);
        Save(&main, "main-window");
        auto& zh = f.program.featuresDialog(Language::Chinese);
        ShowActive(&zh);
        Save(&zh, "optional-features-chinese");
        auto& en = f.program.featuresDialog(Language::English);
        ShowActive(&en);
        Save(&en, "optional-features-english");
        auto& dtmf = f.program.dtmfDialog();
        ShowActive(&dtmf);
        Save(&dtmf, "dtmf");
    }
};

QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
