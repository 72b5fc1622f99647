/*
 * Turns a ClassReport into rows of strings: seven fixed columns, plus one column per task when
 * checks exist. Those rows feed the PDF and a CSV file. The CSV separates fields with semicolons,
 * quotes fields where needed, ends each line with CRLF, and is UTF-8 with three bytes placed
 * before the text.
 */
#include "classview/ClassTable.h"

namespace classview {
namespace {

const QChar kSeparator = u';';

QString csvField(const QString& text)
{
    // A field is quoted only if it holds the separator, a quote or a line break. Quotes inside are
    // doubled: a"b;c becomes "a""b;c".
    if (!text.contains(kSeparator) && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString openLessonText(const lesson::LockHolder& lesson)
{
    switch (lesson.where) {
    case lesson::LockHolder::Where::Nobody:
        return QString();
    case lesson::LockHolder::Where::ThisComputer:
        return QStringLiteral("да, на този компютър");
    case lesson::LockHolder::Where::OtherComputer:
        break;
    }
    // For a lesson open on another computer, the computer's name is shown when the lock gives one.
    return lesson.computer.isEmpty() ? QStringLiteral("да") : QStringLiteral("да, на ") + lesson.computer;
}

QString csvLine(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << csvField(field);
    return quoted.join(kSeparator) + QStringLiteral("\r\n");
}

} // namespace

QStringList classTableTitles()
{
    return {QStringLiteral("№"), QStringLiteral("Ученик"), QStringLiteral("Задачи с отговор"),
            QStringLiteral("Брой"), QStringLiteral("Излязъл от урока"), QStringLiteral("Урокът е отворен"),
            QStringLiteral("Бележка")};
}

QStringList classTableRow(const StudentFolder& student)
{
    // A folder that is not a student's fills only the name column (with its folder name) and the
    // note.
    if (!student.isStudent)
        return {QString(), student.folderName, QString(), QString(), QString(), QString(), student.notes.join(QStringLiteral("; "))};
    const QList<int> tasks = student.answeredTasks();
    QStringList numbers;
    for (int task : tasks)
        numbers << QString::number(task);
    // The number is padded to two digits: 7 becomes "07".
    return {QStringLiteral("%1").arg(student.number, 2, 10, QLatin1Char('0')), student.name,
            numbers.join(QStringLiteral(", ")), QString::number(tasks.size()),
            student.lastLeft.isValid() ? student.lastLeft.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString(),
            openLessonText(student.openLesson),
            student.notes.join(QStringLiteral("; "))};
}

QStringList CheckColumns::titles() const
{
    QStringList titles;
    for (int task = 1; task <= tasks; ++task)
        titles << QStringLiteral("Задача %1").arg(task);
    return titles;
}

QStringList CheckColumns::cells(const StudentFolder& student) const
{
    QStringList cells;
    // Every row gets exactly tasks cells; they stay empty for folders that are not students'.
    for (int task = 1; task <= tasks; ++task)
        cells << (student.isStudent ? verdict(student, task) : QString());
    return cells;
}

QByteArray classTableCsv(const ClassReport& report, const CheckColumns& checks)
{
    // The check columns come after the seven fixed ones, both in the titles and in each row.
    QString text = csvLine(classTableTitles() + checks.titles());
    for (const StudentFolder& student : report.students)
        text += csvLine(classTableRow(student) + checks.cells(student));
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace classview
