#pragma once
// Paints laid-out report pages: on a painter set to points from the paper's corner (the
// preview's sheet), or page by page onto a printer or PDF writer.

#include <QString>
#include <vector>

#include "report/report_layout.h"

class QPainter;
class QPagedPaintDevice;
class QImage;

namespace fw {

constexpr double kPointsPerMm = 72.0 / 25.4;

// Paints one page; the painter's units are points, its origin the paper's top-left corner.
void PaintReportPage(QPainter& painter, const ReportPage& page);

// Paints every page onto the device, which must already hold the page size and orientation.
// Returns an empty text on success, else what went wrong, for the user.
QString RenderReport(QPagedPaintDevice& device, const std::vector<ReportPage>& pages);

// The page as a picture at `dpi`, white paper.
QImage RenderReportPageImage(const ReportPage& page, double dpi);

}  // namespace fw
