#include "lesson/Caption.h"

#include "lesson/Numbers.h"

namespace lesson {

QString lessonWindowCaption(const QString& topic, const QString& versionRow, const QString& dateRow)
{
    return kLessonWindowDesignCaption + u' ' + topic + QStringLiteral("  Версия ") +
           shortNumber(readNumber(versionRow) / 100) + QStringLiteral(" от ") + dateRow;
}

} // namespace lesson
