#include "report/report_pdf.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

#include "report/report_content.h"
#include "report/report_layout.h"
#include "report/report_painter.h"

namespace fw {

QString WriteReportPdf(const ChannelPlan& plan, const ReportChannelList& rows, Language language,
                       const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString());
    }
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("freqwriter"));
        writer.setTitle(QStringLiteral("Channel report"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        const auto pages = LayOutReport(
            MakeReportContent(plan, rows, language, QDateTime::currentDateTime()), A4SizeMm());
        const QString error = RenderReport(writer, pages);
        if (!error.isEmpty()) {
            file.cancelWriting();
            return error;
        }
    }
    if (!file.commit()) {
        return QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString());
    }
    return {};
}

}  // namespace fw
