/*
 * Holds the print preview's texts in both languages: a fixed table gives the eight buttons'
 * places, widths, captions and picture flags. Small functions pick the string for the language and
 * fill in the page position.
 */
#include "report/preview_texts.h"

namespace fw {

const std::array<ButtonRow, 8>& PreviewButtons() {
    // Built once on first call, so the returned reference stays valid for the program's life. Rows
    // run left to right by x, in panel pixels.
    static constexpr std::array<ButtonRow, 8> kButtons{{
        {PreviewButton::Zoom100, 20, 90, "100%缩放", "100%Zoom", true},
        {PreviewButton::ZoomToPage, 110, 90, "全屏缩放", "ZoomToFit", true},
        {PreviewButton::ZoomToWidth, 200, 90, "页宽缩放", "ZoomToWidth", true},
        {PreviewButton::PreviousPage, 310, 100, "上一页", "Prev_Page", false},
        {PreviewButton::NextPage, 410, 100, "下一页", "Next_Page", false},
        {PreviewButton::PrinterSetup, 530, 105, "设置[&S]", "Print_Setup", true},
        {PreviewButton::Print, 635, 105, "打印[&P]", "Print", true},
        {PreviewButton::Exit, 760, 100, "退出[&Q]", "Exit", true},
    }};
    return kButtons;
}

QString PreviewButtonCaption(const ButtonRow& row, Language language) {
    return QString::fromUtf8(language == Language::Chinese ? row.chinese : row.english);
}

QString PreviewWindowTitle(Language language) {
    return language == Language::Chinese ? QStringLiteral("M-27 打印预览")
                                         : QStringLiteral("M-27 Print Preview");
}

QString PreviewPagePosition(Language language, int page, int pages) {
    const QString format = language == Language::Chinese ? QStringLiteral("第[%1]页，共[%2]页")
                                                         : QStringLiteral("Page %1 of %2");
    // Each arg fills the lowest remaining marker, so page 3 of 5 gives "Page 3 of 5".
    return format.arg(page).arg(pages);
}

}  // namespace fw
