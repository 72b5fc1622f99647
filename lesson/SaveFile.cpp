#include "lesson/SaveFile.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace lesson {
namespace {

// A name beside the target that nobody can guess, hidden from a folder listing.
QByteArray temporaryName(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = path.left(slash + 1);
    const QByteArray name = path.mid(slash + 1);
    return folder + '.' + name + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
}

int createExclusive(const QByteArray& path, QByteArray* temporary)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *temporary = temporaryName(path);
        const int fd = ::open(temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

SaveResult saveFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary;
    const int fd = createExclusive(target, &temporary);
    if (fd < 0)
        return {errno};
    // fsync before the rename: otherwise a crash right after it can leave the name on an empty file.
    int error = writeAll(fd, bytes) && ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.constData());
    return {error};
}

QString saveFailureReason(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("на диска няма свободно място");
    case EACCES:
    case EPERM:
        return QStringLiteral("нямате право да записвате в тази папка");
    case EROFS:
        return QStringLiteral("дискът е само за четене");
    case ENOENT:
    case ENOTDIR:
    case ESTALE:
        return QStringLiteral("папката на урока вече не съществува");
    case EFBIG:
        return QStringLiteral("файлът е по-голям, отколкото е разрешено");
    case EISDIR:
        return QStringLiteral("на мястото на файла има папка със същото име");
    case ENAMETOOLONG:
        return QStringLiteral("името на файла е твърде дълго");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("файлът се използва от друга програма");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("отворени са твърде много файлове");
    case EIO:
        return QStringLiteral("дискът не може да бъде записан");
    default:
        return QStringLiteral("дискът отказа записа (код %1)").arg(error);
    }
}

} // namespace lesson
