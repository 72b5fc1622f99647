/*
 * Decides which folder the settings window opens and saves the configuration in, and builds the
 * caption, help line and notice it shows for that folder. forTheClass and classUnreachable are
 * worked out only by comparing folder with classFolder, so configurationPlace must store the two
 * paths in the same cleaned form when the class folder is used.
 */
#include "settings/ConfigurationPlace.h"

#include "lesson/ClassFolder.h"
#include "lesson/LessonFolder.h"

#include <QDir>
#include <QFileInfo>

namespace settings {

// Both fields are cleaned with the same call, so forTheClass is true. Otherwise classFolder keeps
// the configured value, and classUnreachable becomes true when one is set: with the class folder
// unreachable and a lesson folder of C:/L, the result is {C:/L, that class folder}.
ConfigurationPlace configurationPlace()
{
    const QString classFolder = lesson::classFolder();
    if (!classFolder.isEmpty() && QFileInfo(classFolder).isDir())
        return {QDir::cleanPath(classFolder), QDir::cleanPath(classFolder)};
    // As the launcher does when the class's share is missing: the user's own lesson folder.
    const QString lessons = lesson::lessonFolder();
    return {lessons.isEmpty() ? QDir::currentPath() : lessons, classFolder};
}

QString ConfigurationPlace::caption() const
{
    return forTheClass() ? QStringLiteral("Папка на класа:") : QStringLiteral("Папка на урока:");
}

QString ConfigurationPlace::help(const QString& fileName) const
{
    if (forTheClass())
        return QStringLiteral("Файлът %1 в тази папка е настройката на целия клас: урокът на всеки ученик я взема "
                              "оттук при всяко започване. „Отвори…“ и „Запиши като…“ започват в нея.")
            .arg(fileName);
    return QStringLiteral("Урокът чете настройката си от тази папка; „Запиши като…“ и „Отвори…“ започват в нея.");
}

// Empty when no class folder is configured, so the window then shows no notice.
QString ConfigurationPlace::notice(const QString& fileName) const
{
    if (forTheClass())
        return QStringLiteral("Настройка на класа: файлът %1 в папката на класа „%2“ важи за всички ученици.")
            .arg(fileName, QDir::toNativeSeparators(classFolder));
    if (classUnreachable())
        return QStringLiteral("Папката на класа „%1“ не е достъпна, затова тук се отваря и записва настройката на "
                              "този компютър в „%2“: тя не важи за класа, а само за урок, започнат тук, докато "
                              "папката на класа липсва.")
            .arg(QDir::toNativeSeparators(classFolder), QDir::toNativeSeparators(folder));
    return {};
}

} // namespace settings
