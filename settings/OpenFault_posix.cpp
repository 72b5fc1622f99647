/*
 * Maps a POSIX errno value to a short Bulgarian reason that fits after the colon of openFault's
 * sentence; related codes share one text.
 */
#include "settings/OpenFault.h"

#include <cerrno>

namespace settings {

QString readFailureReason(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("няма такъв файл");
    case EACCES:
    case EPERM:
        return QStringLiteral("нямате право да го четете");
    case ELOOP:
        return QStringLiteral("връзките в пътя водят в кръг");
    case ENAMETOOLONG:
        return QStringLiteral("името е твърде дълго");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("отворени са твърде много файлове");
    case EIO:
        return QStringLiteral("дискът не може да бъде прочетен");
    default:
        // Any unlisted code gets the general refusal with its number, e.g. 28 shows as code 28.
        return QStringLiteral("системата отказа (код %1)").arg(error);
    }
}

} // namespace settings
