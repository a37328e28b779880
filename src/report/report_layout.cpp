/*
 * Turns report content into pages of placed texts and horizontal lines, measured in millimetres.
 * Every page gets the header title, a bottom frame line and a numbered footer, and the first page
 * also gets the heading band. Detail lines fill each page down to the footer and spill onto
 * further pages.
 */
#include "report/report_layout.h"

#include <algorithm>

namespace fw {
namespace {

using namespace report_mm;

void AddPageHeader(ReportPage& page, const ReportContent& content) {
    page.texts.push_back({content.title, kMargin + kTitleRight, kMargin + kTextTop,
                          TextAnchor::Right, kTitlePoints});
}

// Returns the top of the band below it.
double AddTitleBand(ReportPage& page, const ReportContent& content, double top) {
    for (int c = 0; c < kColumnCount; ++c) {
        page.texts.push_back({content.headings[c], kMargin + kHeadingCentre[c], top + kTextTop,
                              TextAnchor::Centre, kTextPoints});
    }
    const double bottom = top + kTitleBandHeight;
    // The rule under the headings spans the space between the side margins.
    page.lines.push_back({kMargin, page.sizeMm.width() - kMargin, bottom});
    return bottom;
}

void AddDetailLine(ReportPage& page, const ReportLine& line, double top) {
    for (int c = 0; c < kColumnCount; ++c) {
        page.texts.push_back(
            {line[c], kMargin + kFieldCentre[c], top + kTextTop, TextAnchor::Centre, kTextPoints});
    }
}

void AddPageFooter(ReportPage& page, const ReportContent& content, int pageNumber) {
    // The footer sits on the bottom margin: on A4 its top is 297 − 10 − 10.58 = 276.42 mm.
    const double top = page.sizeMm.height() - kMargin - kFooterHeight;
    page.texts.push_back({content.timestamp, kMargin, top, TextAnchor::Left, kTextPoints});
    page.texts.push_back(
        {content.pageLabel, kMargin, top + kFooterLabelTop, TextAnchor::Left, kTextPoints});
    page.texts.push_back({QString::number(pageNumber), kMargin + kPageNumberX,
                          top + kFooterLabelTop, TextAnchor::Left, kTextPoints});
}

}  // namespace

QSizeF A4SizeMm() {
    return {210.0, 297.0};
}

std::vector<ReportPage> LayOutReport(const ReportContent& content, QSizeF pageSizeMm) {
    std::vector<ReportPage> pages;
    const double footerTop = pageSizeMm.height() - kMargin - kFooterHeight;
    size_t next = 0;
    // Runs at least once, so content with no lines still yields one page.
    while (pages.empty() || next < content.lines.size()) {
        ReportPage page;
        page.sizeMm = pageSizeMm;
        // The frame draws only its bottom edge, along the bottom margin.
        page.lines.push_back(
            {kMargin, pageSizeMm.width() - kMargin, pageSizeMm.height() - kMargin});
        AddPageHeader(page, content);
        // The body starts 21.38 mm down, or at 30.64 mm once the first page's heading band is
        // added.
        double top = kMargin + kHeaderHeight;
        if (pages.empty())
            top = AddTitleBand(page, content, top);
        // At least one line per page, so even an absurd paper size cannot stall the layout.
        const int fit = std::max(1, static_cast<int>((footerTop - top) / kDetailHeight));
        for (int i = 0; i < fit && next < content.lines.size(); ++i, ++next) {
            AddDetailLine(page, content.lines[next], top);
            top += kDetailHeight;
        }
        pages.push_back(std::move(page));
        // The footer is added after the push, so the page number is the page's position counted
        // from 1.
        AddPageFooter(pages.back(), content, static_cast<int>(pages.size()));
    }
    return pages;
}

}  // namespace fw
