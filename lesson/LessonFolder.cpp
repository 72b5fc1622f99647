#include "lesson/LessonFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lesson {

QString lessonFolderName() { return QStringLiteral("Електронен урок - линейни програми"); }

QString homeFolder()
{
    // Qt answers with the root folder when HOME names nothing.
    const QString home = QDir::homePath();
    return home == QDir::rootPath() ? QString() : home;
}

QString documentsFolder()
{
    const QString home = homeFolder();
    if (home.isEmpty())
        return {};
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt names ~/Documents also when nobody made it; as xdg-user-dir, the home folder serves then.
    // A folder that the user set up and is missing stays named: it may be a share not mounted yet.
    if (documents.isEmpty()
        || (QDir::cleanPath(documents) == QDir(home).filePath(QStringLiteral("Documents")) && !QFileInfo(documents).isDir()))
        return home;
    return QDir::cleanPath(documents);
}

QString lessonFolder()
{
    const QString documents = documentsFolder();
    return documents.isEmpty() ? QString() : QDir(documents).filePath(lessonFolderName());
}

} // namespace lesson
