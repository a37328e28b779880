// The print preview window driven as a user drives it: zoom buttons, page buttons, the status
// text in the language of the moment, ending the preview, the printer set-up and printing.

#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <optional>

#include "report/channel_report.h"
#include "report/preview_area.h"
#include "report/print_preview_window.h"
#include "support/pdf_text.h"
#include "support/qt/report_fixtures.h"

namespace fw {

// Drives PrintPreviewWindow through QTest with each modal step replaced by a scripted callback, so
// every slot runs without a user or a real dialog.
class PrintPreviewTest : public QObject {
    Q_OBJECT

  private:
    // A fresh window over a stand-in main window, with every modal step scripted.
    struct Fixture {
        // Read through a lambda at each use, so a test can switch the language after construction
        // and the window sees it at once.
        Language language = Language::Chinese;
        // Also read live through the plan getter, so replacing it before startPreview changes what
        // the report lists.
        ChannelPlan plan = test::PlanWithChannels1_3_16(Language::Chinese);
        QWidget mainWindow;
        ChannelReport report;
        // Declared after report, which it holds by reference: members are built in declaration
        // order, so report exists first and is destroyed last.
        PrintPreviewWindow window{report, [this]() -> const ChannelPlan& { return plan; },
                                  [this] { return language; }};
        // Every confirmation the window asks for is recorded here, and each gets the current value
        // of answer as its reply.
        std::vector<ConfirmQuestion> questions;
        bool answer = false;
        // The default set-up reports a cancelled dialog and leaves the printer as it was.
        std::function<bool(QPrinter&)> setup = [](QPrinter&) { return false; };
        // Counts calls of the set-up hook whatever setup returns, so a test can wait for the
        // dialog step itself.
        int setups = 0;
        QStringList errors;

        Fixture() {
            window.setMainWindow(&mainWindow);
            // Replaces the modal question box, so the tests can inspect its text, caption and
            // buttons.
            window.setAsk([this](const ConfirmQuestion& q) {
                questions.push_back(q);
                return answer;
            });
            // The page-setup dialog is replaced by setup. The int and parent arguments are
            // ignored.
            window.setPrintSetup([this](QPrinter& printer, int, QWidget*) {
                ++setups;
                return setup(printer);
            });
            // Error messages are collected rather than shown, so a test can count them.
            window.setErrorReporter([this](const QString& m) { errors << m; });
            // The main window must be visible so the tests can watch startPreview hide it and the
            // end of the preview show it again.
            mainWindow.resize(300, 200);
            mainWindow.show();
        }
        QPushButton* button(PreviewButton id) { return window.button(id); }
        void click(PreviewButton id) { QTest::mouseClick(button(id), Qt::LeftButton); }
    };

    // Zoom values by their formulas, from the area's own size and the paper's size on screen.
    static QSizeF PageAt100(const PreviewArea& area, QSizeF mm) {
        // Paper size at 100 % in device pixels: millimetres divided by 25.4 give inches, times the
        // logical DPI. At 96 dpi, A4's 210 mm becomes 793.7 px.
        return {mm.width() / 25.4 * area.logicalDpiX(), mm.height() / 25.4 * area.logicalDpiY()};
    }
    static int WidthZoom(const PreviewArea& area, QSizeF mm) {
        // Fit-to-width is the viewport width over the 100 % page width, scaled to 90 rather than
        // 100. For example, a 1000 px viewport and a 793.7 px page give round(1.26 × 90) = 113.
        return std::lround(area.maximumViewportSize().width() / PageAt100(area, mm).width() * 90);
    }
    static int PageZoom(const PreviewArea& area, QSizeF mm) {
        // Fit-to-page uses the smaller of the width and height ratios at 95, so the whole sheet
        // fits both ways. A 1000×600 viewport with A4 at 96 dpi (793.7×1122.5) gives
        // min(round(119.7), round(50.8)) = 51.
        const QSize a = area.maximumViewportSize();
        const QSizeF p = PageAt100(area, mm);
        return std::min(std::lround(a.width() / p.width() * 95),
                        std::lround(a.height() / p.height() * 95));
    }

  private slots:
    void opensFittedToWidthWithTheLanguagesTexts_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("setupCaption");
        QTest::addColumn<QString>("status");
        // The Chinese caption's [&S] marks the access key that printerSetupRebuildsThePreview
        // presses with Alt+S.
        QTest::newRow("Chinese") << Language::Chinese << "M-27 打印预览"
                                 << "设置[&S]"
                                 << "第[1]页，共[1]页";
        QTest::newRow("English") << Language::English << "M-27 Print Preview"
                                 << "Print_Setup"
                                 << "Page 1 of 1";
    }

    void opensFittedToWidthWithTheLanguagesTexts() {
        QFETCH(Language, language);
        QFETCH(QString, title);
        QFETCH(QString, setupCaption);
        QFETCH(QString, status);
        Fixture f;
        f.language = language;
        // The plan is rebuilt in the row's language, so its column titles and values match the
        // window's texts.
        f.plan = test::PlanWithChannels1_3_16(language);
        f.window.startPreview();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // Starting the preview hides the main window.
        QVERIFY(!f.mainWindow.isVisible());
        QCOMPARE(f.window.size(), QSize(1030, 664));
        QCOMPARE(f.window.windowTitle(), title);
        QCOMPARE(f.button(PreviewButton::PrinterSetup)->text(), setupCaption);
        // The report lists only the rows that have a receive frequency, which in this plan are
        // rows 1, 3 and 16.
        QCOMPARE(f.report.ChannelList(), (ReportChannelList{1, 3, 16}));
        QCOMPARE(f.window.currentPage(), 1);
        QCOMPARE(f.window.pageCount(), 1);
        // The preview opens at the fit-to-width zoom, computed from the area's own viewport.
        QCOMPARE(f.window.zoom(), WidthZoom(*f.window.previewArea(), A4SizeMm()));
        // QTRY_COMPARE keeps the event loop running until the text matches or the default timeout
        // passes, so a status written later through events still counts.
        QTRY_COMPARE(f.window.statusText(), status);

        // The tool panel's buttons stand where the form puts them.
        const QRect exitButton = f.button(PreviewButton::Exit)->geometry();
        // A fixed geometry, because the buttons are placed by the form, not by a layout.
        QCOMPARE(exitButton, QRect(760, 7, 100, 27));
        // Print carries an icon, while the page buttons have none.
        QVERIFY(f.button(PreviewButton::Print)->icon().isNull() == false);
        QVERIFY(f.button(PreviewButton::NextPage)->icon().isNull());

        // For the documentation: FW_PREVIEW_SCREENSHOT=folder keeps a picture of the window.
        const QString shots = qEnvironmentVariable("FW_PREVIEW_SCREENSHOT");
        // A screenshot is taken only when the variable names a folder; the file name is chosen by
        // language.
        if (!shots.isEmpty()) {
            f.window.grab().save(
                shots +
                QStringLiteral("/preview-%1.png").arg(language == Language::Chinese ? "zh" : "en"));
        }
    }

    void zoomButtonsFollowTheirFormulas() {
        Fixture f;
        f.window.startPreview();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        PreviewArea& area = *f.window.previewArea();
        const QSizeF a4 = A4SizeMm();

        f.click(PreviewButton::ZoomToPage);
        QCOMPARE(f.window.zoom(), PageZoom(area, a4));
        // The whole sheet in view, centred.
        const QRect sheet = area.sheetRect();
        // The sheet lies fully inside the viewport, and its centre is within one pixel of the
        // viewport's horizontal centre to allow for rounding.
        QVERIFY(area.viewport()->rect().contains(sheet));
        QVERIFY(std::abs(sheet.center().x() - area.viewport()->rect().center().x()) <= 1);

        f.click(PreviewButton::Zoom100);
        QCOMPARE(f.window.zoom(), 100);
        // At 100 % the drawn sheet is as wide as the paper at the area's DPI, within one pixel.
        QVERIFY(std::abs(area.sheetRect().width() - PageAt100(area, a4).width()) <= 1);
        // Scrolled away, then a zoom change brings the view back to the top-left.
        area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
        // This guards the check below: at 100 % the sheet must be taller than the viewport, or
        // there would be no scroll to undo.
        QVERIFY(area.verticalScrollBar()->value() > 0);
        f.click(PreviewButton::ZoomToWidth);
        QCOMPARE(f.window.zoom(), WidthZoom(area, a4));
        // Any zoom change scrolls both bars back to zero.
        QCOMPARE(area.verticalScrollBar()->value(), 0);
        QCOMPARE(area.horizontalScrollBar()->value(), 0);

        // A bigger window gives bigger fits; zooms outside 2..2000 are ignored.
        f.window.resize(1400, 900);
        // The resize takes effect through events, so the test waits until the viewport has grown
        // before measuring the new fit.
        QTRY_COMPARE(area.maximumViewportSize().width() > 1000, true);
        f.click(PreviewButton::ZoomToPage);
        QCOMPARE(f.window.zoom(), PageZoom(area, a4));
        // Values below 2 or above 2000 make setZoom return false and leave the zoom unchanged.
        for (int bad : {0, 1, 2001, -5}) {
            QVERIFY(!area.setZoom(bad));
            QCOMPARE(f.window.zoom(), PageZoom(area, a4));
        }
        // Both bounds are inclusive.
        QVERIFY(area.setZoom(2) && area.setZoom(2000));
    }

    void pageButtonsStayOnTheOnlyPage() {
        Fixture f;
        f.window.startPreview();
        PreviewArea& area = *f.window.previewArea();
        f.click(PreviewButton::Zoom100);
        // Scrolled before paging, so the single-page case is checked with the view away from the
        // top.
        area.verticalScrollBar()->setValue(50);
        for (PreviewButton b :
             {PreviewButton::NextPage, PreviewButton::PreviousPage, PreviewButton::NextPage}) {
            f.click(b);
            QCOMPARE(f.window.currentPage(), 1);
        }
        // The status text still reports page 1 of 1 after the clicks.
        QTRY_COMPARE(f.window.statusText(), QStringLiteral("第[1]页，共[1]页"));
    }

    void statusFollowsTheLanguageOfTheMoment() {
        Fixture f;
        f.window.startPreview();
        QTRY_COMPARE(f.window.statusText(), QStringLiteral("第[1]页，共[1]页"));
        // Only the fixture's language changes, and the status follows it without any call to the
        // window.
        f.language = Language::English;
        QTRY_COMPARE(f.window.statusText(), QStringLiteral("Page 1 of 1"));
        // Also while hidden.
        f.window.close();
        f.language = Language::Chinese;
        // The status keeps following the language after the window is closed.
        QTRY_COMPARE(f.window.statusText(), QStringLiteral("第[1]页，共[1]页"));
    }

    void endingThePreviewShowsTheMainWindow_data() {
        QTest::addColumn<int>("how");
        // Each way of ending the preview is given as an int and chosen in the test body.
        QTest::newRow("Exit button") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("hidden") << 2;
    }

    void endingThePreviewShowsTheMainWindow() {
        QFETCH(int, how);
        Fixture f;
        QSignalSpy ended(&f.window, &PrintPreviewWindow::previewEnded);
        f.window.startPreview();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QVERIFY(!f.mainWindow.isVisible());
        if (how == 0)
            f.click(PreviewButton::Exit);
        if (how == 1)
            f.window.close();
        if (how == 2)
            f.window.hide();
        // Each way emits previewEnded exactly once, hides the preview and shows the main window
        // again.
        QCOMPARE(ended.count(), 1);
        QVERIFY(!f.window.isVisible());
        QVERIFY(f.mainWindow.isVisible());

        // A second preview lists the same channels and starts over.
        f.window.startPreview();
        QVERIFY(!f.mainWindow.isVisible());
        QCOMPARE(f.window.currentPage(), 1);
        f.window.close();
        QCOMPARE(ended.count(), 2);
    }

    void printerSetupRebuildsThePreview_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }

    void printerSetupRebuildsThePreview() {
        QFETCH(bool, confirm);
        Fixture f;
        QSignalSpy ended(&f.window, &PrintPreviewWindow::previewEnded);
        // Orientation changes only in the confirmed case, so the cancelled row shows the preview
        // is rebuilt for unchanged paper.
        f.setup = [confirm](QPrinter& printer) {
            // A real dialog changes the printer only when confirmed.
            if (confirm)
                printer.setPageOrientation(QPageLayout::Landscape);
            return confirm;
        };
        f.window.startPreview();
        f.click(PreviewButton::ZoomToPage);
        // The Chinese caption's access key, as a user presses it.
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        QTest::keyClick(&f.window, Qt::Key_S, Qt::AltModifier);
        // Polled, because an access key plays a visible press of the button before the set-up
        // runs.
        QTRY_COMPARE(f.setups, 1);  // an access key presses the button visibly first
        // The set-up step does not end the preview.
        QCOMPARE(ended.count(), 0);
        QVERIFY(!f.mainWindow.isVisible());
        QVERIFY(f.window.isVisible());
        QCOMPARE(f.window.currentPage(), 1);
        // Landscape swaps A4's sides, so the refitted zoom and the report's paper size use 297×210
        // when confirmed and 210×297 when cancelled.
        const QSizeF paper = confirm ? QSizeF(297, 210) : QSizeF(210, 297);
        QCOMPARE(f.window.zoom(), WidthZoom(*f.window.previewArea(), paper));
        QCOMPARE(f.report.PaperSizeMm().toSize(), paper.toSize());
    }

    void answeringNoPrintsNothing_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<ConfirmQuestion::Buttons>("buttons");
        QTest::newRow("Chinese, Cancel") << Language::Chinese << "确定要打印吗?"
                                         << "提示" << ConfirmQuestion::Buttons::OkCancel;
        QTest::newRow("English, No") << Language::English << "Prepare TO Print?"
                                     << "Warning" << ConfirmQuestion::Buttons::YesNo;
    }

    void answeringNoPrintsNothing() {
        QFETCH(Language, language);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(ConfirmQuestion::Buttons, buttons);
        QTemporaryDir dir;
        Fixture f;
        f.language = language;
        // Output goes to a PDF in a temporary folder, so any print made would leave a file for the
        // check below.
        f.report.Printer().setOutputFormat(QPrinter::PdfFormat);
        f.report.Printer().setOutputFileName(dir.filePath("printed.pdf"));
        f.window.startPreview();
        // Print asks for confirmation first. answer is false here, so the question is declined.
        f.click(PreviewButton::Print);
        QCOMPARE(f.questions.size(), size_t{1});
        QCOMPARE(f.questions[0].text, text);
        QCOMPARE(f.questions[0].caption, caption);
        // Chinese asks with OK/Cancel and English with Yes/No.
        QCOMPARE(f.questions[0].buttons, buttons);
        // A declined print yields Cancelled, writes no file, and still ends the preview and brings
        // back the main window.
        QCOMPARE(f.window.lastPrint().status, PrintOutcome::Status::Cancelled);
        QVERIFY(!QFileInfo::exists(dir.filePath("printed.pdf")));
        QVERIFY(!f.window.isVisible());
        QVERIFY(f.mainWindow.isVisible());
    }

    void answeringYesPrintsWithTheChosenSettings() {
        QTemporaryDir dir;
        Fixture f;
        f.language = Language::English;
        f.plan = test::PlanWithChannels1_3_16(Language::English);
        f.answer = true;
        // The set-up points the printer at a PDF file in landscape and confirms, so the print must
        // use these settings.
        f.setup = [&](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath("printed.pdf"));
            printer.setPageOrientation(QPageLayout::Landscape);
            return true;
        };
        f.window.startPreview();
        // The set-up runs before printing, so the printed page uses the settings chosen there.
        f.click(PreviewButton::PrinterSetup);
        f.click(PreviewButton::Print);
        QCOMPARE(f.window.lastPrint().status, PrintOutcome::Status::Printed);
        QVERIFY(f.errors.isEmpty());
        const auto pages = test::ReadPdfWords(dir.filePath("printed.pdf").toStdString());
        QVERIFY(pages && pages->size() == 1);
        // Landscape A4 is 297 mm wide.
        QVERIFY(std::abs(pages->front().widthMm - 297) < 0.5);
        QStringList words;
        for (const auto& w : pages->front().words)
            words << QString::fromStdString(w.text);
        QVERIFY(words.contains("Information"));
        // The three frequencies appear in this order in the text that pdftotext reads back.
        QVERIFY(words.indexOf("435.12500") < words.indexOf("446.00625"));
        QVERIFY(words.indexOf("446.00625") < words.indexOf("599.99000"));
    }

    void aFailedPrintIsReported() {
        Fixture f;
        f.answer = true;
        f.report.Printer().setOutputFormat(QPrinter::PdfFormat);
        // A file in a folder that does not exist cannot be written, so the print fails.
        f.report.Printer().setOutputFileName("/nonexistent-folder/printed.pdf");
        f.window.startPreview();
        f.click(PreviewButton::Print);
        // A failed print reports exactly one error and still returns to the main window.
        QCOMPARE(f.window.lastPrint().status, PrintOutcome::Status::Failed);
        QCOMPARE(f.errors.size(), 1);
        QVERIFY(f.mainWindow.isVisible());
    }

    void withoutAPrinterPrintingDoesNothing() {
        // The outcome depends on the machine, so the test runs only where no printer is installed.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("this machine has a printer");
        Fixture f;
        f.answer = true;
        f.window.startPreview();
        f.click(PreviewButton::Print);
        // With no printer, the print gives NoPrinter and reports no error.
        QCOMPARE(f.window.lastPrint().status, PrintOutcome::Status::NoPrinter);
        QVERIFY(f.errors.isEmpty());
        QVERIFY(f.mainWindow.isVisible());
    }
};

}  // namespace fw

QTEST_MAIN(fw::PrintPreviewTest)
#include "tst_print_preview.moc"
