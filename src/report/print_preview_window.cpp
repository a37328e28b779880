#include "report/print_preview_window.h"

#include <qdrawutil.h>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "report/preview_area.h"
#include "report/preview_icons.h"
#include "report/report_channel_list.h"

namespace fw {
namespace {

constexpr QSize kWindowSize(1030, 664);
constexpr int kPanelHeight = 40;
constexpr int kPanelPoints = 8;
constexpr int kButtonY = 7;
constexpr int kButtonHeight = 27;
constexpr std::array<int, 3> kSeparatorX{300, 520, 750};
constexpr int kSeparatorY = 5;
constexpr int kSeparatorHeight = 29;
constexpr int kStatusHeight = 19;
// What the status bar keeps above and below its panels.
constexpr int kStatusTopGap = 5;
constexpr std::array<int, 3> kStatusPanelWidths{160, 164, 50};
constexpr int kStatusIntervalMs = 20;

// The tool panel: a lowered outer and a raised inner bevel, and the lines between the groups.
class ToolPanel : public QWidget {
  public:
    explicit ToolPanel(QWidget* parent) : QWidget(parent) {
        setFixedHeight(kPanelHeight);
        // The captions must fit the buttons' fixed widths beside their pictures.
        QFont small = font();
        small.setPointSize(kPanelPoints);
        setFont(small);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = rect();
        qDrawShadePanel(&p, r, palette(), true, 1);
        qDrawShadePanel(&p, r.adjusted(1, 1, -1, -1), palette(), false, 1);
        for (int x : kSeparatorX) {
            qDrawShadeLine(&p, x, kSeparatorY, x, kSeparatorY + kSeparatorHeight, palette(), true,
                           1, 0);
        }
    }
};

// The height the inked glyphs of a panel text take in the tallest of the font's families: the
// Chinese page texts come from the CJK face, whose glyphs reach higher and lower than the Latin
// face's. The faces' own line spacing adds empty room above and below, which may be cut.
int InkHeight(const QFont& font) {
    static const QString kSample = QStringLiteral("第[0]页，共[9]页 Page");
    int height = 0;
    for (const QString& family : font.families()) {
        QFont single = font;
        single.setFamilies({family});
        height = std::max(height, QFontMetrics(single).tightBoundingRect(kSample).height());
    }
    return height;
}

// The status panels' font: the window's, made smaller until the text's glyphs fit the panels'
// fixed height.
QFont StatusFont(QFont font, int available) {
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontInfo(font).pixelSize());
    while (font.pixelSize() > 6 && InkHeight(font) > available)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// Printer set-up chooses the paper and its orientation; printing itself is the Print button's.
bool RunPageSetup(QPrinter& printer, int, QWidget* parent) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(ChannelReport& report, PlanSource plan,
                                       LanguageSource language, QWidget* parent)
    : QWidget(parent, Qt::Window),
      report_(report),
      plan_(std::move(plan)),
      language_(std::move(language)),
      printSetup_(RunPageSetup),
      createdIn_(language_()) {
    ask_ = AskWithMessageBox(this);
    reportError_ = [this](const QString& message) {
        QMessageBox::warning(mainWindow_ ? mainWindow_ : this, windowTitle(), message);
    };

    resize(kWindowSize);
    setWindowTitle(PreviewWindowTitle(createdIn_));

    // The page position follows the language at once. Nothing can be seen of it while the
    // window is hidden, so the timer then sleeps, and the panel is brought up to date when the
    // window shows again or its text is asked for.
    statusTimer_ = new QTimer(this);
    statusTimer_->setInterval(kStatusIntervalMs);
    connect(statusTimer_, &QTimer::timeout, this, &PrintPreviewWindow::refreshStatus);
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::ensureBuilt() {
    if (built_)
        return;
    built_ = true;
    // Chinese captions in the Simplified Chinese glyph forms, whatever the locale suggests.
    QFont captions = font();
    captions.setFamilies({captions.family(), QStringLiteral("Noto Sans CJK SC")});
    setFont(captions);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* panel = new ToolPanel(this);
    buildPanel(panel);
    layout->addWidget(panel);
    area_ = new PreviewArea(this);
    layout->addWidget(area_, 1);

    auto* status = new QStatusBar(this);
    status->setFixedHeight(kStatusHeight);
    for (size_t i = 0; i < kStatusPanelWidths.size(); ++i) {
        auto* label = new QLabel(status);
        label->setFixedWidth(kStatusPanelWidths[i]);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setFont(
            StatusFont(font(), kStatusHeight - kStatusTopGap - 2 * label->frameWidth()));
        status->addWidget(label);
        if (i == 0) {
            label->setAlignment(Qt::AlignCenter);
            positionPanel_ = label;
        }
    }
    layout->addWidget(status);
    // Every later change of the texts comes after this.
    applyTexts(createdIn_);
}

void PrintPreviewWindow::setVisible(bool visible) {
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}

void PrintPreviewWindow::buildPanel(QWidget* panel) {
    using Slot = void (PrintPreviewWindow::*)();
    static const std::map<PreviewButton, Slot> kActions{
        {PreviewButton::Zoom100, &PrintPreviewWindow::zoom100},
        {PreviewButton::ZoomToPage, &PrintPreviewWindow::zoomToPage},
        {PreviewButton::ZoomToWidth, &PrintPreviewWindow::zoomToWidth},
        {PreviewButton::PreviousPage, &PrintPreviewWindow::previousPage},
        {PreviewButton::NextPage, &PrintPreviewWindow::nextPage},
        {PreviewButton::PrinterSetup, &PrintPreviewWindow::printerSetup},
        {PreviewButton::Print, &PrintPreviewWindow::print},
        {PreviewButton::Exit, &PrintPreviewWindow::exitPreview},
    };
    for (const ButtonRow& row : PreviewButtons()) {
        auto* button = new QPushButton(panel);
        button->setGeometry(row.x, kButtonY, row.width, kButtonHeight);
        button->setFocusPolicy(Qt::TabFocus);
        if (row.picture) {
            button->setIcon(PreviewButtonIcon(row.id));
            button->setIconSize(QSize(14, 14));
        }
        connect(button, &QPushButton::clicked, this, kActions.at(row.id));
        buttons_[row.id] = button;
    }
}

void PrintPreviewWindow::applyTexts(Language language) {
    ensureBuilt();
    setWindowTitle(PreviewWindowTitle(language));
    for (const ButtonRow& row : PreviewButtons()) {
        buttons_.at(row.id)->setText(PreviewButtonCaption(row, language));
    }
}

void PrintPreviewWindow::startPreview() {
    ensureBuilt();
    report_.SetChannelList(BuildReportChannelList(plan_()));
    applyTexts(language_());
    if (mainWindow_)
        mainWindow_->hide();
    if (!placed_) {
        // Centred the first time; later previews keep where the user left it.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            move(screen->availableGeometry().center() - rect().center());
        }
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    attach();
}

void PrintPreviewWindow::attach() {
    ensureBuilt();
    pages_ = report_.Run(plan_(), language_());
    attached_ = true;
    area_->setPage(nullptr);
    showPage(1);
    // Every preview opens fitted to the page width.
    area_->setZoom(area_->fitWidthZoom());
    refreshStatus();
}

void PrintPreviewWindow::detach() {
    if (!attached_)
        return;
    attached_ = false;
    if (mainWindow_)
        mainWindow_->show();
    emit previewEnded();
}

void PrintPreviewWindow::showPage(int page) {
    if (page < 1 || page > pageCount())
        return;
    currentPage_ = page;
    area_->setPage(&pages_[page - 1]);
    area_->scrollToStart();
}

PreviewArea* PrintPreviewWindow::previewArea() {
    ensureBuilt();
    return area_;
}

QPushButton* PrintPreviewWindow::button(PreviewButton id) {
    ensureBuilt();
    return buttons_.at(id);
}

int PrintPreviewWindow::zoom() {
    ensureBuilt();
    return area_->zoom();
}

QString PrintPreviewWindow::statusText() {
    ensureBuilt();
    if (!statusTimer_->isActive())
        refreshStatus();
    return positionPanel_->text();
}

void PrintPreviewWindow::refreshStatus() const {
    positionPanel_->setText(PreviewPagePosition(language_(), currentPage_, pageCount()));
}

void PrintPreviewWindow::zoom100() {
    ensureBuilt();
    area_->setZoom(100);
}
void PrintPreviewWindow::zoomToPage() {
    ensureBuilt();
    area_->setZoom(area_->fitPageZoom());
}
void PrintPreviewWindow::zoomToWidth() {
    ensureBuilt();
    area_->setZoom(area_->fitWidthZoom());
}
void PrintPreviewWindow::previousPage() {
    showPage(currentPage_ - 1);
}
void PrintPreviewWindow::nextPage() {
    showPage(currentPage_ + 1);
}

void PrintPreviewWindow::printerSetup() {
    // Confirmed or not, the preview is built anew from page 1, so a new orientation shows at
    // once. The main window stays hidden meanwhile: the preview has not ended.
    if (printSetup_)
        printSetup_(report_.Printer(), pageCount(), this);
    attach();
}

void PrintPreviewWindow::print() {
    lastPrint_ = PrintConfirm(report_, plan_(), language_(), ask_, [this] { close(); });
    if (lastPrint_.status == PrintOutcome::Status::Failed && reportError_) {
        reportError_(lastPrint_.message);
    }
}

void PrintPreviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshStatus();
    statusTimer_->start();
}

void PrintPreviewWindow::hideEvent(QHideEvent* event) {
    statusTimer_->stop();
    QWidget::hideEvent(event);
    // Minimising is a spontaneous hide and does not end the preview; closing or hiding does.
    if (!event->spontaneous())
        detach();
}

}  // namespace fw
