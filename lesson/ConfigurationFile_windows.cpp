#include "lesson/ConfigurationFile.h"

#include "lesson/ConfigFormat.h"
#include "lesson/Configuration.h"

#include <QDir>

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

ConfigurationFile readConfigurationFile(const QString& path)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const OpenFile opened(name);
    const HANDLE file = opened.handle;
    if (file == INVALID_HANDLE_VALUE)
        return {opened.error == ERROR_FILE_NOT_FOUND || opened.error == ERROR_PATH_NOT_FOUND
                        ? kNoConfigurationMessage
                        : kUnusableConfigurationMessage,
                {}};
    // Anything but a file on a disk (a console, NUL, a printer port, a pipe) is never read.
    if (::GetFileType(file) != FILE_TYPE_DISK)
        return {kUnusableConfigurationMessage, {}};
    BY_HANDLE_FILE_INFORMATION information {};
    if (!::GetFileInformationByHandle(file, &information))
        return {kUnusableConfigurationMessage, {}};
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {kNoConfigurationMessage, {}};
    if (information.nFileSizeHigh != 0 || information.nFileSizeLow != DWORD(lcf::kFileSize))
        return {kUnusableConfigurationMessage, {}};
    makeWritable(name, information.dwFileAttributes);

    // One byte more than the format, so a file that grew since the look at its size is seen as too long.
    QByteArray bytes(lcf::kFileSize + 1, '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        DWORD n = 0;
        if (!::ReadFile(file, bytes.data() + got, DWORD(bytes.size() - got), &n, nullptr))
            return {kUnusableConfigurationMessage, {}};
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return {0, bytes};
}

} // namespace lesson
