#pragma once

#include <QString>

// The lesson window's caption: its design caption, the topic, the version and the edition
// date as the configuration leaves them in the lesson information list.
namespace lesson {

inline const QString kLessonWindowDesignCaption = QStringLiteral("Програмиран урок - урочно съдържание.");
// The title of every message box of the lesson.
inline const QString kMessageTitle = QStringLiteral("Електронен урок");

// versionRow holds the version x 100, dateRow is shown as it stands.
QString lessonWindowCaption(const QString& topic, const QString& versionRow, const QString& dateRow);

} // namespace lesson
