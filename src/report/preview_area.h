#pragma once
// The preview's sheet: one report page drawn at the zoom in force, centred while it is smaller
// than the area and scrollable in both directions when it is larger.

#include <QAbstractScrollArea>
#include <QSizeF>

#include "report/report_layout.h"

namespace fw {

class PreviewArea : public QAbstractScrollArea {
    Q_OBJECT

  public:
    static constexpr int kMinZoom = 2;
    static constexpr int kMaxZoom = 2000;

    explicit PreviewArea(QWidget* parent = nullptr);

    // The page to show (nullptr: none). The area keeps the pointer; the owner keeps the page.
    void setPage(const ReportPage* page);
    // Back to the top-left corner.
    void scrollToStart();

    int zoom() const { return zoom_; }
    // Sets the zoom in percent; a value outside 2 to 2000 is ignored (returns false). The page
    // is re-centred and both scroll positions return to the start.
    bool setZoom(int percent);
    // The zoom that shows the whole page with some margin, and the one that fills the width.
    int fitPageZoom() const;
    int fitWidthZoom() const;

    // The page at 100 %: its paper size in screen pixels.
    QSizeF pageSizeAt100() const;
    // Where the sheet is drawn, in viewport coordinates.
    QRect sheetRect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    QSize sheetSize() const;
    void updateScrollBars();

    const ReportPage* page_ = nullptr;
    QSizeF pageMm_;
    int zoom_ = 100;
};

}  // namespace fw
