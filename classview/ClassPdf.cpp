#include "classview/ClassPdf.h"

#include "classview/ClassTable.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

namespace classview {
namespace {

QString htmlRow(const QStringList& cells, const char* tag)
{
    QString row = QStringLiteral("<tr>");
    for (int c = 0; c < cells.size(); ++c) {
        // The number, the name, the count and the time each on one line; the other columns wrap.
        const bool oneLine = c == int(Column::Number) || c == int(Column::Name) || c == int(Column::Count)
                             || c == int(Column::LastLeft);
        row += QStringLiteral("<%1%2>%3</%1>").arg(QLatin1String(tag), oneLine ? QStringLiteral(" nowrap") : QString(),
                                                   cells.at(c).toHtmlEscaped());
    }
    return row + QStringLiteral("</tr>");
}

} // namespace

QByteArray classTablePdf(const ClassReport& report, const QDateTime& printed)
{
    QString html = QStringLiteral("<h2>Класът: обобщение линейни програми</h2>"
                                  "<p>Папка на класа: %1<br>Дата: %2</p>"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">")
                       .arg(QDir::toNativeSeparators(report.folder).toHtmlEscaped(),
                            printed.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    html += htmlRow(classTableTitles(), "th");
    for (const StudentFolder& student : report.students)
        html += htmlRow(classTableRow(student), "td");
    html += QStringLiteral("</table>");

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Класът: обобщение линейни програми"));
        // The document keeps a margin of 2 cm of its own on every page.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
        QTextDocument document;
        QFont font = document.defaultFont();
        font.setPointSize(9);
        document.setDefaultFont(font);
        document.setHtml(html);
        document.print(&writer);
    } // the writer finishes the file when it goes
    return bytes;
}

} // namespace classview
