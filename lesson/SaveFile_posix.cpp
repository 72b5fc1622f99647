#include "lesson/SaveFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace lesson {
namespace {

int createExclusive(const QString& path, QByteArray* temporary)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *temporary = QFile::encodeName(detail::temporaryNameBeside(path));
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

int detail::systemFlushToDisk(std::intptr_t file) { return ::fsync(int(file)) == 0 ? 0 : errno; }

SaveResult saveFile(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary;
    const int fd = createExclusive(path, &temporary);
    if (fd < 0)
        return {errno};
    int error = writeAll(fd, bytes) ? detail::flushToDisk(fd) : errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(temporary.constData());
    return {error};
}

detail::SaveFailure detail::kindOfFailure(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return SaveFailure::NoSpace;
    case EACCES:
    case EPERM:
        return SaveFailure::NoPermission;
    case EROFS:
        return SaveFailure::ReadOnlyDisk;
    case ENOENT:
    case ENOTDIR:
    case ESTALE:
        return SaveFailure::FolderGone;
    case EFBIG:
        return SaveFailure::TooLarge;
    case EISDIR:
        return SaveFailure::FolderAtName;
    case ENAMETOOLONG:
        return SaveFailure::NameTooLong;
    case EBUSY:
    case ETXTBSY:
        return SaveFailure::InUse;
    case EMFILE:
    case ENFILE:
        return SaveFailure::TooManyOpen;
    case EIO:
        return SaveFailure::DiskFault;
    default:
        return SaveFailure::Other;
    }
}

} // namespace lesson
