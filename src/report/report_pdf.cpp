/*
 * Builds the report's content from the plan, lays it out on A4 portrait with no page margins, and
 * renders it through a PDF writer into a memory buffer. Only then are the bytes handed to
 * WriteFileAtomically. A render error returns before anything is written to disk, and a write
 * error is returned with the path in front of the system's reason.
 */
#include "report/report_pdf.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPageSize>
#include <QBuffer>
#include <QFile>
#include <QPdfWriter>

#include "report/report_content.h"
#include "report/report_layout.h"
#include "report/report_painter.h"
#include "store/atomic_file.h"

namespace fw {

QString WriteReportPdf(const ChannelPlan& plan, const ReportChannelList& rows, Language language,
                       const QString& path) {
    // Drawn in memory first: the file is then written whole, as every file is, or not at all.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("freqwriter"));
        writer.setTitle(QStringLiteral("Channel report"));
        // Zero margins, because the pages are painted from the paper's top-left corner in points.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        const auto pages = LayOutReport(
            MakeReportContent(plan, rows, language, QDateTime::currentDateTime()), A4SizeMm());
        const QString error = RenderReport(writer, pages);
        if (!error.isEmpty())
            return error;
    }
    const auto failed = WriteFileAtomically(QFile::encodeName(path).toStdString(),
                                            std::string_view(pdf.constData(), pdf.size()));
    if (failed) {
        return QStringLiteral("Cannot create file \"%1\". %2")
            .arg(path, QString::fromStdString(*failed));
    }
    return {};
}

}  // namespace fw
