#include "files/ReadFile.h"

#include <QDir>

#include <algorithm>
#include <string>

#include <windows.h>

namespace lesson {
namespace {

// A name opened for reading, closed at the end of the scope. Opening a device (CON, NUL, COM1)
// or a pipe (\\.\pipe\...) returns at once; only reading from one would wait. A folder opens too
// (FILE_FLAG_BACKUP_SEMANTICS), so that it is told as no file rather than as an unusable one.
struct OpenFile {
    explicit OpenFile(const std::wstring& path)
        : handle(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr)),
          error(handle == INVALID_HANDLE_VALUE ? ::GetLastError() : 0)
    {
    }
    ~OpenFile()
    {
        if (handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const HANDLE handle;
    const DWORD error;
};

// A refusal changes nothing.
void makeWritable(const std::wstring& path, DWORD attributes)
{
    if (attributes & FILE_ATTRIBUTE_READONLY)
        ::SetFileAttributesW(path.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
}

} // namespace

ReadResult readFile(const QString& path, FileKind kind, OwnReadOnlyCopy readOnlyCopy)
{
    using Kind = ReadResult::Kind;
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const OpenFile opened(name);
    const HANDLE file = opened.handle;
    if (file == INVALID_HANDLE_VALUE)
        return {.kind = opened.error == ERROR_FILE_NOT_FOUND || opened.error == ERROR_PATH_NOT_FOUND ? Kind::Missing
                                                                                                    : Kind::Unreadable,
                .error = int(opened.error)};
    // Anything but a file on a disk (a console, NUL, a printer port, a pipe) is never read.
    if (::GetFileType(file) != FILE_TYPE_DISK)
        return {.kind = Kind::NotAFile};
    BY_HANDLE_FILE_INFORMATION information {};
    if (!::GetFileInformationByHandle(file, &information))
        return {.kind = Kind::Unreadable, .error = int(::GetLastError())};
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {.kind = Kind::Folder};
    const qint64 size = (qint64(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    if (size > kind.limit)
        return {.kind = Kind::TooLarge, .size = size};
    if (readOnlyCopy == OwnReadOnlyCopy::MakeWritable)
        makeWritable(name, information.dwFileAttributes);

    QByteArray bytes(qsizetype(std::min<qint64>(size, kind.limit)) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (detail::roomToRead(&bytes, got, kind)) {
        DWORD n = 0;
        if (!::ReadFile(file, bytes.data() + got, DWORD(bytes.size() - got), &n, nullptr))
            return {.kind = Kind::Unreadable, .error = int(::GetLastError()), .size = size};
        if (n == 0)
            break;
        got += n;
    }
    if (got > kind.limit)
        return {.kind = Kind::TooLarge, .size = got};
    bytes.truncate(got);
    return detail::checkedRead(kind, std::move(bytes), size);
}

} // namespace lesson
