/*
 * Starts the lesson on POSIX by changing into its folder and then replacing this process with the
 * program through execv. runLesson returns only when one of these steps fails, with a message
 * chosen by errno.
 */
#include "launcher/RunLesson.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <unistd.h>

namespace launcher {

QString lessonProgram(const QString& launcherFolder) { return QDir(launcherFolder).filePath(QStringLiteral("lesson-player")); }

QString runLesson(const QString& program, const QString& folder)
{
    // The working directory carries over into the new program, so it is set before execv.
    if (::chdir(QFile::encodeName(folder).constData()) != 0)
        return QStringLiteral("папката „%1“ не може да бъде отворена").arg(QDir::toNativeSeparators(folder));
    const QByteArray path = QFile::encodeName(program);
    // The argument list holds only the program path as argv[0], ended by a null pointer.
    char* const arguments[] = {const_cast<char*>(path.constData()), nullptr};
    ::execv(path.constData(), arguments);
    // Reaching here means execv failed, and errno tells why.
    const QString shown = QDir::toNativeSeparators(program);
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("програмата „%1“ липсва").arg(shown);
    case EACCES:
    case EPERM:
        return QStringLiteral("нямате право да стартирате програмата „%1“").arg(shown);
    default:
        return QStringLiteral("програмата „%1“ не може да бъде стартирана (код %2)").arg(shown).arg(errno);
    }
}

} // namespace launcher
