#pragma once

#include "lesson/Numbers.h"

#include <QString>

// The files a lesson leaves in the student's folder, named and worded in one place for the
// lesson that writes them and the teacher's class view that reads them back. Both are
// Windows-1251 text with CR LF line ends.
namespace lesson {

// The exit summary: switch 31 on chooses the first name.
inline const QString kExitSummaryNames[2] = {QStringLiteral("otgovori@example.com"),
                                             QStringLiteral("uchenik@example.com")};
// Its first line; then, for each task with text, "Задача N" and the text.
inline const QString kExitSummaryHeader = QStringLiteral("Има въведен текст по следните задачи:");
inline const QString kExitSummaryTask = QStringLiteral("Задача ");

// An answer file saved with "Запис условие+решение": the first label on a line of its own, the
// condition, the second label right after the condition's last line, then the answer.
inline const QString kAnswerFileCondition = QStringLiteral("Условие на задачата:");
inline const QString kAnswerFileAnswer = QStringLiteral("Представено решение:");

// "LINPROG_07.TXT" for task 7 of the lesson LINPROG; a task above 99 keeps its last two digits.
inline QString answerFileName(const QString& identifier, int task)
{
    const QString digits = plainInteger(task);
    const QString nn = task > 9 ? digits.right(2) : QStringLiteral("0") + digits;
    return identifier + QStringLiteral("_") + nn + QStringLiteral(".TXT");
}

} // namespace lesson
