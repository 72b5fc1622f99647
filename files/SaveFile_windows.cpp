/*
 * Does the same save as on POSIX, using Win32 calls and codes: a new file beside the target is
 * written, flushed and closed, then moved over the target name. replaceName deals with what
 * MoveFileExW alone will not replace at that name, and kindOfFailure maps Win32 error codes to the
 * same kinds of failure.
 */
#include "files/SaveFile.h"

#include <QDir>

#include <algorithm>
#include <string>

#include <windows.h>

namespace lesson {
namespace {

// Codes that MinGW's winerror.h leaves out.
constexpr DWORD kErrorDirectoryNotSupported = 336; // ERROR_DIRECTORY_NOT_SUPPORTED
constexpr DWORD kErrorDiskQuotaExceeded = 1295;    // ERROR_DISK_QUOTA_EXCEEDED

std::wstring native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

HANDLE createExclusive(const QString& path, std::wstring* temporary)
{
    // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, and only that failure leads
    // to another of the 16 tries. A share mode of 0 keeps other handles off the file while it is
    // written.
    for (int attempt = 0; attempt < 16; ++attempt) {
        *temporary = native(detail::temporaryNameBeside(QDir::fromNativeSeparators(path)));
        const HANDLE file =
            ::CreateFileW(temporary->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

DWORD writeAll(HANDLE file, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        DWORD written = 0;
        // WriteFile takes a DWORD length, so each call is capped at 1 << 30 bytes. For example, 3
        // GiB is written in three calls.
        if (!::WriteFile(file, at, DWORD(std::min<qsizetype>(left, 1 << 30)), &written, nullptr))
            return ::GetLastError();
        // A successful call that wrote nothing would loop forever, so it ends with
        // ERROR_WRITE_FAULT, which kindOfFailure maps to DiskFault.
        if (written == 0)
            return ERROR_WRITE_FAULT;
        at += written;
        left -= written;
    }
    return 0;
}

// INVALID_FILE_ATTRIBUTES has every bit set, including the directory bit, so it must be ruled out
// before the bit is tested.
bool isFolder(DWORD attributes) { return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY); }

DWORD moveOver(const std::wstring& from, const std::wstring& to)
{
    // MOVEFILE_WRITE_THROUGH makes the call return only once the move has reached the disk.
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : ::GetLastError();
}

// MoveFileExW replaces a file or a file link at the name, but neither a junction nor a read-only
// file: the junction is removed first (the folder it leads to stays as it is), and the read-only
// mark is taken off the old file, and put back should the move still fail.
DWORD replaceName(const std::wstring& temporary, const std::wstring& target)
{
    // The attributes are read once, before anything changes. They are INVALID_FILE_ATTRIBUTES when
    // nothing is at the name.
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    // A folder that is also a reparse point is a junction, and RemoveDirectoryW removes only the
    // link.
    if (isFolder(attributes) && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) && !::RemoveDirectoryW(target.c_str()))
        return ::GetLastError();
    DWORD error = moveOver(temporary, target);
    // The move is retried only when access was denied because of a read-only file and that mark
    // could be cleared.
    if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES && !isFolder(attributes)
        && (attributes & FILE_ATTRIBUTE_READONLY)
        && ::SetFileAttributesW(target.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY))) {
        error = moveOver(temporary, target);
        if (error != 0)
            ::SetFileAttributesW(target.c_str(), attributes);
    }
    // Windows says "access denied" for a folder at the name, as for a folder one may not write in.
    if (error == ERROR_ACCESS_DENIED && isFolder(::GetFileAttributesW(target.c_str())))
        error = kErrorDirectoryNotSupported;
    return error;
}

} // namespace

int detail::systemFlushToDisk(std::intptr_t file)
{
    // The handle arrives as an integer and is cast back. The result is 0 on success, otherwise the
    // Win32 error code.
    return ::FlushFileBuffers(reinterpret_cast<HANDLE>(file)) ? 0 : int(::GetLastError());
}

SaveResult saveFile(const QString& path, const QByteArray& bytes)
{
    std::wstring temporary;
    const HANDLE file = createExclusive(path, &temporary);
    if (file == INVALID_HANDLE_VALUE)
        return {int(::GetLastError())};
    int error = int(writeAll(file, bytes));
    if (error == 0)
        error = detail::flushToDisk(reinterpret_cast<std::intptr_t>(file));
    // The handle is always closed, and its error is kept only when nothing failed before it.
    if (!::CloseHandle(file) && error == 0)
        error = int(::GetLastError());
    if (error == 0)
        error = int(replaceName(temporary, native(path)));
    if (error != 0)
        ::DeleteFileW(temporary.c_str());
    return {error};
}

detail::FileFailure detail::kindOfFailure(int error)
{
    // The switch is on a DWORD so the locally defined codes compare directly. Unlisted codes map
    // to Other.
    switch (DWORD(error)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case kErrorDiskQuotaExceeded:
        return FileFailure::NoSpace;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_NETWORK_ACCESS_DENIED:
        return FileFailure::NoPermission;
    case ERROR_WRITE_PROTECT:
        return FileFailure::ReadOnlyDisk;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return FileFailure::FolderGone;
    case ERROR_BAD_NETPATH:
    case ERROR_NETNAME_DELETED:
    case ERROR_BAD_NET_NAME:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_SEM_TIMEOUT:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_HOST_UNREACHABLE:
    case ERROR_CONNECTION_ABORTED:
    case ERROR_NO_NET_OR_BAD_PATH:
    case ERROR_NETWORK_BUSY:
    case ERROR_REM_NOT_LIST:
    case ERROR_NOT_CONNECTED:
    case ERROR_NOT_READY:
        return FileFailure::Unreachable;
    case ERROR_CANT_RESOLVE_FILENAME:
        return FileFailure::LinkLoop;
    case ERROR_FILE_TOO_LARGE:
        return FileFailure::TooLarge;
    case kErrorDirectoryNotSupported:
        return FileFailure::FolderAtName;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return FileFailure::NameTooLong;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return FileFailure::InvalidName;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return FileFailure::InUse;
    case ERROR_TOO_MANY_OPEN_FILES:
        return FileFailure::TooManyOpen;
    case ERROR_WRITE_FAULT:
    case ERROR_CRC:
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_SECTOR_NOT_FOUND:
        return FileFailure::DiskFault;
    default:
        return FileFailure::Other;
    }
}

} // namespace lesson
