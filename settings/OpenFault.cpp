#include "settings/OpenFault.h"

#include <cerrno>

namespace settings {
namespace {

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
        return QStringLiteral("системата отказа (код %1)").arg(error);
    }
}

} // namespace

QString openFault(const QString& path, const lesson::ConfigurationFile& file)
{
    using Kind = lesson::ConfigurationFile::Kind;
    switch (file.kind) {
    case Kind::Missing:
    case Kind::Unreadable:
        return QStringLiteral("Файлът %1 не може да бъде отворен: %2.").arg(path, readFailureReason(file.error));
    case Kind::Folder:
        return QStringLiteral("%1 е папка, а не файл.").arg(path);
    case Kind::NotAFile:
        return QStringLiteral("%1 не е обикновен файл (а устройство или именуван канал) и не може да бъде отворен тук.")
            .arg(path);
    case Kind::WrongSize:
        return QStringLiteral("Файлът %1 не е настройка на урока: %2.").arg(path, lesson::configurationSizeFault(file.size));
    case Kind::Read:
        if (const QString fault = lesson::configurationFault(file.bytes); !fault.isEmpty())
            return QStringLiteral("Файлът %1 не е настройка на урока: %2.").arg(path, fault);
        return QString();
    }
    return QString();
}

} // namespace settings
