/*
 * Saves bytes to a path by writing them to a new file beside it, flushing that file and renaming
 * it over the target, so the name holds either the old contents or all of the new. createExclusive
 * finds an unused temporary name, writeAll pushes the bytes through short and interrupted writes,
 * and saveFile chains these steps. saveFile keeps the first errno as its result and removes the
 * temporary file after any failure. kindOfFailure sorts such errno values into the kinds of
 * failure the caller reports.
 */
#include "files/SaveFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace lesson {
namespace {

int createExclusive(const QString& path, QByteArray* temporary)
{
    // Up to 16 names are tried, and only a name that is already taken (EEXIST) leads to another
    // try. Any other failure ends at once, with errno as open set it.
    for (int attempt = 0; attempt < 16; ++attempt) {
        *temporary = QFile::encodeName(detail::temporaryNameBeside(path));
        // O_CREAT with O_EXCL fails rather than open an existing file, and O_NOFOLLOW refuses a
        // link at that name, so the descriptor is always for a file this call created.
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
        // A write may take fewer bytes than asked, so the loop moves on by what it took. A write
        // cut short by a signal (EINTR) is simply tried again.
        const ssize_t written = ::write(fd, at, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write of zero bytes sets no errno, so EIO is set for the caller, which reads
            // errno.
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
    // The first failure wins: a write error leaves its errno, otherwise the flush's result is
    // kept.
    int error = writeAll(fd, bytes) ? detail::flushToDisk(fd) : errno;
    // The descriptor is closed even after a failure, but a close error is kept only when nothing
    // failed before it.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // The rename comes only after the data is flushed and closed, so the target name never points
    // at a partly written file.
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    // After a successful rename the temporary name is gone, so removal is needed only on failure.
    if (error != 0)
        ::unlink(temporary.constData());
    return {error};
}

detail::FileFailure detail::kindOfFailure(int error)
{
    // Any errno not listed here maps to Other.
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return FileFailure::NoSpace;
    case EACCES:
    case EPERM:
        return FileFailure::NoPermission;
    case EROFS:
        return FileFailure::ReadOnlyDisk;
    case ENOENT:
    case ENOTDIR:
        return FileFailure::FolderGone;
    // What a network file system (an SMB share through FUSE, NFS) answers while its server or
    // the network is away.
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ETIMEDOUT:
    case ESTALE:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
        return FileFailure::Unreachable;
    case ELOOP:
        return FileFailure::LinkLoop;
    case EFBIG:
        return FileFailure::TooLarge;
    case EISDIR:
        return FileFailure::FolderAtName;
    case ENAMETOOLONG:
        return FileFailure::NameTooLong;
    case EBUSY:
    case ETXTBSY:
        return FileFailure::InUse;
    case EMFILE:
    case ENFILE:
        return FileFailure::TooManyOpen;
    case EIO:
        return FileFailure::DiskFault;
    default:
        return FileFailure::Other;
    }
}

} // namespace lesson
