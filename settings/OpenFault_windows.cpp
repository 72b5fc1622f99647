/*
 * Maps a Windows system error code to the same short Bulgarian reasons the POSIX build gives. It
 * adds texts for files held by another program and for a lost network connection. Related codes
 * share one text, and any code not listed is shown by its number.
 */
#include "settings/OpenFault.h"

#include <windows.h>

namespace settings {

QString readFailureReason(int error)
{
    // The int is cast back to DWORD so the comparison with the ERROR_ constants is made in the
    // Windows error type.
    switch (DWORD(error)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return QStringLiteral("няма такъв файл");
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
        return QStringLiteral("нямате право да го четете");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return QStringLiteral("файлът е зает от друга програма");
    case ERROR_CANT_RESOLVE_FILENAME:
        return QStringLiteral("връзките в пътя водят в кръг");
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_NAME:
        return QStringLiteral("името е твърде дълго или недопустимо");
    case ERROR_TOO_MANY_OPEN_FILES:
        return QStringLiteral("отворени са твърде много файлове");
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
        return QStringLiteral("връзката със сървъра прекъсна");
    case ERROR_READ_FAULT:
    case ERROR_CRC:
    case ERROR_NOT_READY:
        return QStringLiteral("дискът не може да бъде прочетен");
    default:
        return QStringLiteral("системата отказа (код %1)").arg(error);
    }
}

} // namespace settings
