/*
 * Shows one laid-out report page as a white sheet on a gradient background, scaled by a percentage
 * zoom. The scroll bar ranges come from the sheet size plus a gap on each side. sheetRect reads
 * the current scroll values on every paint, so scrolling only has to trigger a repaint. Zoom, page
 * and resize changes all pass through updateScrollBars before the sheet is redrawn.
 */
#include "report/preview_area.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "report/report_painter.h"

namespace fw {
namespace {

// Space around the sheet when it is larger than the area, so its edge and shadow stay visible.
constexpr int kGap = 10;
// Offset of the translucent shadow drawn below and to the right of the sheet.
constexpr int kShadow = 4;

}  // namespace

// Starts with an A4 page size, so the empty sheet shown before any page is set has paper
// proportions.
PreviewArea::PreviewArea(QWidget* parent) : QAbstractScrollArea(parent), pageMm_(A4SizeMm()) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The view follows the thumb while it is dragged.
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    updateScrollBars();
}

// Passing nullptr keeps the last page size, so the blank sheet keeps its size.
void PreviewArea::setPage(const ReportPage* page) {
    page_ = page;
    if (page)
        pageMm_ = page->sizeMm;
    updateScrollBars();
    viewport()->update();
}

void PreviewArea::scrollToStart() {
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

bool PreviewArea::setZoom(int percent) {
    if (percent < kMinZoom || percent > kMaxZoom)
        return false;
    zoom_ = percent;
    updateScrollBars();
    scrollToStart();
    return true;
}

QSizeF PreviewArea::pageSizeAt100() const {
    return {pageMm_.width() / 25.4 * logicalDpiX(), pageMm_.height() / 25.4 * logicalDpiY()};
}

// maximumViewportSize is the area without scroll bars. Take an 800 × 600 area and a 794 × 1123
// page: width gives round(800/794 × 95) = 96 and height gives round(600/1123 × 95) = 51. The
// smaller value, 51, wins.
int PreviewArea::fitPageZoom() const {
    const QSize area = maximumViewportSize();
    const QSizeF page = pageSizeAt100();
    return std::min(static_cast<int>(std::lround(area.width() / page.width() * 95)),
                    static_cast<int>(std::lround(area.height() / page.height() * 95)));
}

// Leaves about a tenth of the width free at the sides.
int PreviewArea::fitWidthZoom() const {
    return static_cast<int>(
        std::lround(maximumViewportSize().width() / pageSizeAt100().width() * 90));
}

QSize PreviewArea::sheetSize() const {
    const QSizeF page = pageSizeAt100() * (zoom_ / 100.0);
    return {static_cast<int>(std::lround(page.width())),
            static_cast<int>(std::lround(page.height()))};
}

QRect PreviewArea::sheetRect() const {
    const QSize sheet = sheetSize();
    const QSize view = viewport()->size();
    // A sheet that fits with its gaps is centred. Otherwise its position follows the scroll bar: a
    // 1000 px sheet in a 600 px view starts at x = 10 with the bar at 0. At the bar's maximum of
    // 420 it starts at −410, so its right edge sits at 590, again 10 px from the border.
    auto place = [](int sheetLength, int viewLength, int scroll) {
        const int content = sheetLength + 2 * kGap;
        return content <= viewLength ? (viewLength - sheetLength) / 2 : kGap - scroll;
    };
    return {place(sheet.width(), view.width(), horizontalScrollBar()->value()),
            place(sheet.height(), view.height(), verticalScrollBar()->value()), sheet.width(),
            sheet.height()};
}

void PreviewArea::updateScrollBars() {
    const QSize sheet = sheetSize();
    const QSize view = viewport()->size();
    // The range is the part of sheet plus gaps that the view cannot show, and zero when everything
    // fits.
    horizontalScrollBar()->setRange(0, std::max(0, sheet.width() + 2 * kGap - view.width()));
    verticalScrollBar()->setRange(0, std::max(0, sheet.height() + 2 * kGap - view.height()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void PreviewArea::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// The offsets are ignored because sheetRect recomputes the position from the scroll bars.
void PreviewArea::scrollContentsBy(int, int) {
    viewport()->update();
}

void PreviewArea::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QRect all = viewport()->rect();
    // The active caption's gradient, as title bars draw it.
    const QColor from = palette().color(QPalette::Active, QPalette::Highlight);
    QLinearGradient gradient(all.topLeft(), all.topRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, from.lighter(170));
    // The viewport is marked opaque, so this fill must cover every pixel before the sheet is
    // drawn.
    painter.fillRect(all, gradient);

    const QRect sheet = sheetRect();
    // The white sheet painted next covers most of the shadow, leaving a 4 px band at the right and
    // bottom.
    painter.fillRect(sheet.translated(kShadow, kShadow), QColor(0, 0, 0, 90));
    painter.fillRect(sheet, Qt::white);
    painter.setPen(Qt::black);
    // Shrinking by one keeps the 1 px border inside the sheet rectangle.
    painter.drawRect(sheet.adjusted(0, 0, -1, -1));
    if (!page_)
        return;
    painter.setClipRect(sheet);
    painter.translate(sheet.topLeft());
    // Maps the page's point coordinates onto the sheet's pixels, so the page is drawn at the
    // current zoom. The clip set above keeps drawing inside the sheet.
    painter.scale(sheet.width() / (pageMm_.width() * kPointsPerMm),
                  sheet.height() / (pageMm_.height() * kPointsPerMm));
    PaintReportPage(painter, *page_);
}

}  // namespace fw
