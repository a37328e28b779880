#pragma once
// Where everything on a report page stands, in millimetres from the paper's top-left corner:
// the page header, the title band (first page), the detail lines and the page footer, with the
// frame's bottom line. Pure geometry, so the layout can be checked without painting.

#include <QSizeF>
#include <QString>
#include <array>
#include <vector>

#include "model/channel_plan.h"
#include "report/report_content.h"

namespace fw {

namespace report_mm {
constexpr double kMargin = 10.0;
constexpr double kHeaderHeight = 11.38;
constexpr double kTitleBandHeight = 9.26;
constexpr double kDetailHeight = 8.47;
constexpr double kFooterHeight = 10.58;
// Every text box starts this far below its band's top and is this high before it grows.
constexpr double kTextTop = 2.12;
constexpr double kTextHeight = 4.50;
constexpr double kTitleRight = 99.75;
constexpr double kFooterLabelTop = 6.35;
constexpr double kPageNumberX = 10.58;
constexpr int kTitlePoints = 15;
constexpr int kTextPoints = 10;
// Column centres, from the left margin.
constexpr std::array<double, kColumnCount> kHeadingCentre{4.63,   19.18,  42.99,  66.15,  89.96,
                                                          111.79, 129.25, 146.18, 165.76, 182.56};
constexpr std::array<double, kColumnCount> kFieldCentre{3.70,   19.58,  43.39,  67.20,  91.02,
                                                        112.18, 129.38, 146.58, 165.10, 181.90};
}  // namespace report_mm

// The edge or centre that stays put when a text box grows to fit its text.
enum class TextAnchor { Left, Centre, Right };

struct PlacedText {
    QString text;
    double xMm;    // the anchor's position
    double topMm;  // top of the text box
    TextAnchor anchor;
    int points;
};

struct PlacedLine {
    double x1Mm;
    double x2Mm;
    double yMm;
};

struct ReportPage {
    QSizeF sizeMm;
    std::vector<PlacedText> texts;
    std::vector<PlacedLine> lines;
};

// A4 portrait.
QSizeF A4SizeMm();

// Lays the content out on pages of the given paper size (the orientation chosen in the printer
// set-up turns it). Detail lines that do not fit go on to further pages.
std::vector<ReportPage> LayOutReport(const ReportContent& content, QSizeF pageSizeMm);

}  // namespace fw
