// The folder lock on POSIX: an open file description lock (F_OFD_SETLK) on the lock file. It
// belongs to the open file, not to the process, so two locks in one process exclude each other
// as two processes do, and it goes with the process however the process ends.
#include "files/FolderLock.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lesson {

namespace {

// Never blocks: not on a FIFO, not on a lock held by another.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool stillAtName(const QByteArray& path, const struct stat& file)
{
    struct stat atName;
    return ::lstat(path.constData(), &atName) == 0 && sameFile(atName, file);
}

// A write lock to hold the folder; a read lock keeps anyone from taking the file while it is
// being replaced.
int ofdLock(int fd, short type)
{
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &range);
}

FolderLock::OsLock lockResult(int result)
{
    if (result == 0)
        return FolderLock::OsLock::Free;
    // Without OS locks (a network folder that has none) only the record can tell.
    return errno == EAGAIN || errno == EACCES ? FolderLock::OsLock::Busy : FolderLock::OsLock::Unknown;
}

QByteArray readAll(int fd)
{
    QByteArray contents(4097, Qt::Uninitialized);
    qsizetype size = 0;
    while (size < contents.size()) {
        const ssize_t got = ::pread(fd, contents.data() + size, std::size_t(contents.size() - size), size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += got;
    }
    contents.truncate(size);
    return contents;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(fd, bytes.constData() + done, std::size_t(bytes.size() - done), done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return ::ftruncate(fd, bytes.size()) == 0;
}

QByteArray temporaryName(const QByteArray& path)
{
    return path + '.' + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
}

void closeIfOpen(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace

FolderLock::Attempt FolderLock::tryTake(LockHolder* refusedBy)
{
    const QByteArray path = QFile::encodeName(m_path);
    struct stat atName;
    if (::lstat(path.constData(), &atName) != 0) {
        if (errno != ENOENT)
            return Attempt::NoLockFile;
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0666);
        if (fd < 0)
            return errno == EEXIST ? Attempt::Again : Attempt::NoLockFile;
        // Another start may have opened the new empty file and locked it first: it is that one's.
        if (lockResult(ofdLock(fd, F_WRLCK)) == OsLock::Busy) {
            ::close(fd);
            return Attempt::Again;
        }
        m_file = fd;
        writeRecord(record());
        return Attempt::Taken;
    }

    // A regular file this lesson may write: locked and written over in place. A read-only one
    // is replaced even where it could be written (by root).
    const bool writable = S_ISREG(atName.st_mode) && (atName.st_mode & S_IWUSR);
    const int fd = writable ? ::open(path.constData(), O_RDWR | kOpenFlags) : -1;
    if (fd >= 0) {
        struct stat opened;
        if (::fstat(fd, &opened) != 0 || !sameFile(opened, atName)) {
            ::close(fd);
            return Attempt::Again;
        }
        const OsLock os = lockResult(ofdLock(fd, F_WRLCK));
        const LockHolder holder = judge(readAll(fd), os, m_surroundings);
        if (holder.held()) {
            ::close(fd);
            *refusedBy = holder;
            return Attempt::Refused;
        }
        // A lesson that ended removed its file while this one was being locked.
        if (!stillAtName(path, opened)) {
            ::close(fd);
            return Attempt::Again;
        }
        m_file = fd;
        writeRecord(record());
        return Attempt::Taken;
    }

    // Anything else is replaced, never written through: a symbolic link, a FIFO, a directory,
    // a read-only file. A regular one may still be a live lesson's (another user's): asked first.
    int guard = -1;
    if (S_ISREG(atName.st_mode)) {
        guard = ::open(path.constData(), O_RDONLY | kOpenFlags);
        struct stat opened;
        if (guard >= 0 && (::fstat(guard, &opened) != 0 || !sameFile(opened, atName))) {
            ::close(guard);
            return Attempt::Again;
        }
        if (guard >= 0) {
            const OsLock os = lockResult(ofdLock(guard, F_RDLCK));
            const LockHolder holder = judge(readAll(guard), os, m_surroundings);
            if (holder.held()) {
                ::close(guard);
                *refusedBy = holder;
                return Attempt::Refused;
            }
        }
    }

    const QByteArray temporary = temporaryName(path);
    const int fresh = ::open(temporary.constData(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0666);
    if (fresh < 0) {
        closeIfOpen(guard);
        return Attempt::NoLockFile;
    }
    ofdLock(fresh, F_WRLCK);
    m_file = fresh;
    writeRecord(record());

    Attempt attempt = Attempt::Taken;
    // Exchanged, not renamed over: what was at the name can then be checked to be the thing
    // judged above, and not a lock another start put there meanwhile.
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, path.constData(), RENAME_EXCHANGE) == 0) {
        struct stat displaced;
        if (::lstat(temporary.constData(), &displaced) == 0 && sameFile(displaced, atName)) {
            if (S_ISDIR(displaced.st_mode))
                ::rmdir(temporary.constData()); // a folder with something in it stays, under the new name
            else
                ::unlink(temporary.constData());
        } else {
            // Another start's lock got there first: it goes back.
            if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, path.constData(), RENAME_EXCHANGE) == 0)
                ::unlink(temporary.constData());
            attempt = Attempt::Again;
        }
    } else if (errno == ENOENT) {
        if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE) != 0) {
            ::unlink(temporary.constData());
            attempt = Attempt::Again;
        }
    } else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) {
        // A file system without the exchange (a network folder): a plain rename.
        if (::rename(temporary.constData(), path.constData()) != 0) {
            ::unlink(temporary.constData());
            attempt = Attempt::NoLockFile;
        }
    } else {
        ::unlink(temporary.constData());
        attempt = Attempt::NoLockFile;
    }
    closeIfOpen(guard);
    if (attempt != Attempt::Taken) {
        ::close(fresh);
        m_file = kNoFile;
    }
    return attempt;
}

bool FolderLock::writeRecord(const QByteArray& record) { return writeAll(int(m_file), record); }

QByteArray FolderLock::readOwnFile() const { return readAll(int(m_file)); }

void FolderLock::release()
{
    // Removed while still locked where the file system allows it: a start waiting for it then
    // finds no file, never a free one that is about to go.
    const QByteArray path = QFile::encodeName(m_path);
    struct stat own;
    const bool removed = ::fstat(int(m_file), &own) == 0 && stillAtName(path, own) && removeFile(m_path) == 0;
    ::close(int(m_file));
    m_file = kNoFile;
    if (!removed)
        removeClosedLockFile();
}

bool FolderLock::lockFileGone() const
{
    struct stat atName;
    return ::lstat(QFile::encodeName(m_path).constData(), &atName) != 0 && errno == ENOENT;
}

void FolderLock::closeFile(qintptr file)
{
    if (file != kNoFile)
        ::close(int(file));
}

int FolderLock::systemRemoveFile(const QString& path)
{
    return ::unlink(QFile::encodeName(path).constData()) == 0 ? 0 : errno;
}

bool FolderLock::processEnded(qint64 process)
{
    return process > 0 && ::kill(pid_t(process), 0) != 0 && errno == ESRCH;
}

bool FolderLock::peek(const QString& path, QByteArray* contents, OsLock* os)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat atName;
    if (::lstat(name.constData(), &atName) != 0 || !S_ISREG(atName.st_mode))
        return false;
    const int fd = ::open(name.constData(), O_RDONLY | kOpenFlags);
    if (fd < 0)
        return false;
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &range) != 0)
        *os = OsLock::Unknown;
    else
        *os = range.l_type == F_UNLCK ? OsLock::Free : OsLock::Busy;
    *contents = readAll(fd);
    ::close(fd);
    return true;
}

} // namespace lesson
