#pragma once
// The print preview window: shows the channel report one page at a time with three zoom modes
// and page navigation, offers the printer set-up, the print command and an exit. It is created
// once and hidden; startPreview() runs the print preview command. While it shows, the main
// window is hidden; when the preview ends (Exit, the close box, hiding) previewEnded() is
// emitted and the main window is shown again.

#include <QWidget>
#include <functional>
#include <map>
#include <vector>

#include "model/channel_plan.h"
#include "model/language.h"
#include "report/channel_report.h"
#include "report/preview_texts.h"
#include "report/print_confirm.h"
#include "report/report_layout.h"

class QLabel;
class QPrinter;
class QPushButton;
class QTimer;

namespace fw {

class PreviewArea;

class PrintPreviewWindow : public QWidget {
    Q_OBJECT

  public:
    using PlanSource = std::function<const ChannelPlan&()>;
    using LanguageSource = std::function<Language()>;
    // Shows the printer set-up for the printer; true when the user confirmed.
    using PrintSetupFunction = std::function<bool(QPrinter& printer, int pages, QWidget* parent)>;
    using ErrorFunction = std::function<void(const QString& message)>;

    PrintPreviewWindow(ChannelReport& report, PlanSource plan, LanguageSource language,
                       QWidget* parent = nullptr);
    ~PrintPreviewWindow() override;

    // Hidden while the preview shows and shown again when it ends.
    void setMainWindow(QWidget* mainWindow) { mainWindow_ = mainWindow; }
    // Seams: the print question, the printer set-up dialog and the report of a failed print.
    void setAsk(AskFunction ask) { ask_ = std::move(ask); }
    void setPrintSetup(PrintSetupFunction setup) { printSetup_ = std::move(setup); }
    void setErrorReporter(ErrorFunction report) { reportError_ = std::move(report); }

    // Title and button captions of the language.
    void applyTexts(Language language);

    // The print preview command: takes the channels in use, the language's texts, hides the
    // main window, shows this window and runs the report into it.
    void startPreview();

    int currentPage() const { return currentPage_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int zoom() const;
    QString statusText() const;
    PreviewArea* previewArea() const { return area_; }
    QPushButton* button(PreviewButton id) const { return buttons_.at(id); }
    const PrintOutcome& lastPrint() const { return lastPrint_; }

  signals:
    void previewEnded();

  public slots:
    void zoom100();
    void zoomToPage();
    void zoomToWidth();
    void previousPage();
    void nextPage();
    void printerSetup();
    void print();
    void exitPreview() { close(); }

  protected:
    void hideEvent(QHideEvent* event) override;

  private:
    void buildPanel(QWidget* panel);
    void attach();
    void detach();
    void showPage(int page);
    void refreshStatus();

    ChannelReport& report_;
    PlanSource plan_;
    LanguageSource language_;
    QWidget* mainWindow_ = nullptr;
    AskFunction ask_;
    PrintSetupFunction printSetup_;
    ErrorFunction reportError_;

    std::map<PreviewButton, QPushButton*> buttons_;
    PreviewArea* area_ = nullptr;
    QLabel* positionPanel_ = nullptr;
    QTimer* statusTimer_ = nullptr;

    std::vector<ReportPage> pages_;
    int currentPage_ = 1;
    bool attached_ = false;
    bool placed_ = false;
    PrintOutcome lastPrint_;
};

}  // namespace fw
