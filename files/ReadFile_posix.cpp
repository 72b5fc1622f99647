#include "files/ReadFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lesson {
namespace {

// A name opened for reading without blocking (a FIFO with no writer opens at once, a terminal
// never becomes ours), closed at the end of the scope.
struct OpenFile {
    explicit OpenFile(const QString& path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)),
          error(fd < 0 ? errno : 0)
    {
    }
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const int fd;
    const int error;
};

// A teacher's copy taken from a CD or a read-only share should become an ordinary file again.
// Only our own files; a refusal changes nothing.
void makeWritable(int fd, const struct stat& status)
{
    if (status.st_uid == ::getuid() && !(status.st_mode & S_IWUSR))
        ::fchmod(fd, (status.st_mode & 07777) | S_IWUSR);
}

} // namespace

ReadResult readFile(const QString& path, FileKind kind, OwnReadOnlyCopy readOnlyCopy)
{
    using Kind = ReadResult::Kind;
    const OpenFile opened(path);
    const int fd = opened.fd;
    if (fd < 0)
        return {.kind = opened.error == ENOENT || opened.error == ENOTDIR ? Kind::Missing : Kind::Unreadable,
                .error = opened.error};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return {.kind = Kind::Unreadable, .error = errno};
    if (S_ISDIR(status.st_mode))
        return {.kind = Kind::Folder};
    if (!S_ISREG(status.st_mode))
        return {.kind = Kind::NotAFile};
    if (status.st_size > kind.limit)
        return {.kind = Kind::TooLarge, .size = status.st_size};
    if (readOnlyCopy == OwnReadOnlyCopy::MakeWritable)
        makeWritable(fd, status);

    QByteArray bytes(qsizetype(std::min<qint64>(status.st_size, kind.limit)) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (detail::roomToRead(&bytes, got, kind)) {
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {.kind = Kind::Unreadable, .error = errno, .size = status.st_size};
        if (n == 0)
            break;
        got += n;
    }
    if (got > kind.limit)
        return {.kind = Kind::TooLarge, .size = ::fstat(fd, &status) == 0 ? qint64(status.st_size) : qint64(got)};
    bytes.truncate(got);
    return detail::checkedRead(kind, std::move(bytes), status.st_size);
}

} // namespace lesson
