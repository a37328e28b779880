#include "report/report_fonts.h"

#include <QStringList>

namespace fw {

QFont ReportFont(int points) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Noto Sans CJK SC")});
    // The painter works in points, so the size in device pixels is the size in points; the
    // transform scales it to the device. Unhinted, so widths do not change with the zoom.
    font.setPixelSize(points);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

}  // namespace fw
