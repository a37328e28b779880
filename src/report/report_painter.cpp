/*
 * Paints laid-out report pages with QPainter, converting millimetres to points, either onto a
 * paged device for printing or onto an image for the preview. RenderReport sets a point-based
 * transform for each page and asks the device for a new page between pages. It returns an error
 * message or an empty string. PaintReportPage draws the lines first and then the texts in the
 * report fonts.
 */
#include "report/report_painter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include "report/report_fonts.h"

namespace fw {
namespace {

QPointF Pt(double xMm, double yMm) {
    return {xMm * kPointsPerMm, yMm * kPointsPerMm};
}

void PaintText(QPainter& painter, const PlacedText& text) {
    if (text.text.isEmpty())
        return;
    const QFont font = ReportFont(text.points);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text.text);
    const QPointF anchor = Pt(text.xMm, text.topMm);
    double left = anchor.x();
    // A Centre text 40 points wide starts 20 points left of its anchor, and a Right one starts 40
    // points left.
    if (text.anchor == TextAnchor::Centre)
        left -= width / 2;
    if (text.anchor == TextAnchor::Right)
        left -= width;
    // One baseline for the whole box, from the Latin font: Chinese glyphs from the fallback font
    // then sit on the same line as digits and letters, in every band.
    painter.drawText(QPointF(left, anchor.y() + metrics.ascent()), text.text);
}

}  // namespace

void PaintReportPage(QPainter& painter, const ReportPage& page) {
    // Save and restore keep the caller's pen, font and render hints unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(QPen(Qt::black, 0.5));
    for (const PlacedLine& line : page.lines) {
        painter.drawLine(Pt(line.x1Mm, line.yMm), Pt(line.x2Mm, line.yMm));
    }
    for (const PlacedText& text : page.texts)
        PaintText(painter, text);
    painter.restore();
}

QString RenderReport(QPagedPaintDevice& device, const std::vector<ReportPage>& pages) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return QStringLiteral("The report cannot be printed: the printer or file did not open.");
    }
    // Work in points from the paper's corner, wherever the device puts its origin.
    const QPointF origin = device.pageLayout().paintRect(QPageLayout::Point).topLeft();
    // Device units per point: 600 dpi gives 600 / 72 ≈ 8.33.
    const double sx = device.logicalDpiX() / 72.0;
    const double sy = device.logicalDpiY() / 72.0;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) {
            painter.end();
            return QStringLiteral("The report cannot be printed: a new page could not be started.");
        }
        // The transform is rebuilt from scratch on each page, so the scale and shift never pile
        // up.
        painter.resetTransform();
        painter.scale(sx, sy);
        painter.translate(-origin);
        PaintReportPage(painter, pages[i]);
    }
    if (!painter.end())
        return QStringLiteral("The report could not be finished.");
    // An empty string means every page was painted.
    return {};
}

QImage RenderReportPageImage(const ReportPage& page, double dpi) {
    const double scale = dpi / 72.0;
    const QSize size((page.sizeMm * kPointsPerMm * scale).toSize());
    QImage image(size, QImage::Format_RGB32);
    // Format_RGB32 memory starts uninitialised, so the white paper is filled in first.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintReportPage(painter, page);
    return image;
}

}  // namespace fw
