/*
 * Builds the class table as HTML: a title, the folder and the date, then a header row and one row
 * per folder from classTableRow. After that comes a section of check verdicts when check columns
 * exist. QTextDocument lays the HTML out at 9 points and prints it through a QPdfWriter into an
 * in-memory buffer, and the PDF bytes are returned.
 */
#include "classview/ClassPdf.h"

#include "classview/ClassTable.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

namespace classview {
namespace {

// tag is "th" or "td". Each cell is HTML-escaped here, so callers pass plain text.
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

// Too many columns for a page across: a row per student, a line per task.
QString checksHtml(const ClassReport& report, const CheckColumns& checks)
{
    // Only the number, the name and one cell of joined lines per student are shown, because a
    // column per task would not fit across the page.
    QString html = QStringLiteral("<h3>Проверка на отговорите</h3>"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">");
    html += htmlRow({classTableTitles().at(int(Column::Number)), classTableTitles().at(int(Column::Name)),
                     QStringLiteral("Проверка")},
                    "th");
    for (const StudentFolder& student : report.students) {
        if (!student.isStudent)
            continue;
        QStringList lines;
        const QStringList verdicts = checks.cells(student);
        // Cell task-1 holds task task's verdict. Empty cells are skipped, so a student with no
        // checked answer gets an empty third cell.
        for (int task = 1; task <= verdicts.size(); ++task)
            if (!verdicts.at(task - 1).isEmpty())
                lines << QStringLiteral("Задача %1: %2").arg(task).arg(verdicts.at(task - 1).toHtmlEscaped());
        const QStringList row = classTableRow(student);
        html += QStringLiteral("<tr><td nowrap>%1</td><td nowrap>%2</td><td>%3</td></tr>")
                    .arg(row.at(int(Column::Number)).toHtmlEscaped(), row.at(int(Column::Name)).toHtmlEscaped(),
                         lines.join(QStringLiteral("<br>")));
    }
    return html + QStringLiteral("</table>");
}

} // namespace

QByteArray classTablePdf(const ClassReport& report, const QDateTime& printed, const CheckColumns& checks)
{
    // The folder is shown with the platform's separators and escaped; the date is written as
    // day.month.year hour:minute.
    QString html = QStringLiteral("<h2>Класът: обобщение линейни програми</h2>"
                                  "<p>Папка на класа: %1<br>Дата: %2</p>"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">")
                       .arg(QDir::toNativeSeparators(report.folder).toHtmlEscaped(),
                            printed.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    html += htmlRow(classTableTitles(), "th");
    for (const StudentFolder& student : report.students)
        html += htmlRow(classTableRow(student), "td");
    html += QStringLiteral("</table>");
    // The checks section appears only when there is at least one task column, which the default
    // CheckColumns{} of the header leaves out.
    if (checks.tasks > 0)
        html += checksHtml(report, checks);

    // The PDF is written into bytes through a QBuffer, so no file is created.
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
