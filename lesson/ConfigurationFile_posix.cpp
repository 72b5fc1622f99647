#include "lesson/ConfigurationFile.h"

#include "lesson/ConfigFormat.h"
#include "lesson/Configuration.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lesson {
namespace {

// A name opened for reading without blocking (a FIFO with no writer opens at once), closed at
// the end of the scope.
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

// The lesson only reads the file, but a teacher's copy taken from a CD or a read-only share
// should become an ordinary file again. Only our own files; a refusal changes nothing.
void makeWritable(int fd, const struct stat& status)
{
    if (status.st_uid == ::getuid() && !(status.st_mode & S_IWUSR))
        ::fchmod(fd, (status.st_mode & 07777) | S_IWUSR);
}

} // namespace

ConfigurationFile readConfigurationFile(const QString& path, OwnReadOnlyCopy readOnlyCopy)
{
    using Kind = ConfigurationFile::Kind;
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
    if (status.st_size != lcf::kFileSize)
        return {.kind = Kind::WrongSize, .size = status.st_size};
    if (readOnlyCopy == OwnReadOnlyCopy::MakeWritable)
        makeWritable(fd, status);

    // One byte more than the format, so a file that grew since fstat is seen as too long.
    QByteArray bytes(lcf::kFileSize + 1, '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {.kind = Kind::Unreadable, .error = errno, .size = status.st_size};
        if (n == 0)
            break;
        got += n;
    }
    if (got > lcf::kFileSize && ::fstat(fd, &status) == 0) // it grew since the first look
        return {.kind = Kind::WrongSize, .size = status.st_size};
    bytes.truncate(got);
    return {.kind = Kind::Read, .size = status.st_size, .bytes = bytes};
}

} // namespace lesson
