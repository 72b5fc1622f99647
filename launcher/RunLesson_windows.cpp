/*
 * Starts the lesson on Windows as a detached QProcess with the folder as its working directory. On
 * failure it tells a missing program apart from one that could not start.
 */
#include "launcher/RunLesson.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace launcher {

QString lessonProgram(const QString& launcherFolder)
{
    return QDir(launcherFolder).filePath(QStringLiteral("lesson-player.exe"));
}

QString runLesson(const QString& program, const QString& folder)
{
    QProcess process;
    process.setProgram(program);
    process.setWorkingDirectory(folder);
    // The detached program keeps running after the launcher exits.
    if (process.startDetached())
        return {};
    const QString shown = QDir::toNativeSeparators(program);
    // A program file that exists but did not start gets the general message.
    if (!QFileInfo::exists(program))
        return QStringLiteral("програмата „%1“ липсва").arg(shown);
    return QStringLiteral("програмата „%1“ не може да бъде стартирана").arg(shown);
}

} // namespace launcher
