// The folder lock on Windows: LockFileEx on the lock file, which the lesson holds open without
// sharing deletion, so that no other start can rename, replace or delete a live lesson's file.
#include "files/FolderLock.h"

#include <QDir>

#include <algorithm>
#include <string>
#include <vector>

#include <windows.h>

namespace lesson {
namespace {

// The lesson's own handle: readable and writable by others, never deleted under it.
constexpr DWORD kHolderAccess = GENERIC_READ | GENERIC_WRITE | DELETE;
constexpr DWORD kHolderSharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
// Never through a symbolic link or a junction at the name.
constexpr DWORD kOpenFlags = FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT;

// A locked range cannot be read by others on Windows: the lock lies far past the record.
constexpr DWORD kLockedOffsetHigh = 1;

HANDLE handleOf(qintptr file) { return reinterpret_cast<HANDLE>(file); }

std::wstring nativePath(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

HANDLE openAt(const std::wstring& path, DWORD access, DWORD sharing, DWORD disposition)
{
    return CreateFileW(path.c_str(), access, sharing, nullptr, disposition, kOpenFlags, nullptr);
}

// A plain file on a disk, not a folder, a link or a device.
bool isPlainFile(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
           !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

FolderLock::OsLock lockRange(HANDLE file, DWORD flags)
{
    OVERLAPPED at{};
    at.OffsetHigh = kLockedOffsetHigh;
    if (LockFileEx(file, flags | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return FolderLock::OsLock::Free;
    return GetLastError() == ERROR_LOCK_VIOLATION ? FolderLock::OsLock::Busy : FolderLock::OsLock::Unknown;
}

QByteArray readAll(HANDLE file)
{
    QByteArray contents(4097, Qt::Uninitialized);
    OVERLAPPED at{};
    DWORD got = 0;
    if (!ReadFile(file, contents.data(), DWORD(contents.size()), &got, &at))
        got = 0;
    contents.truncate(qsizetype(got));
    return contents;
}

bool writeAll(HANDLE file, const QByteArray& bytes)
{
    OVERLAPPED at{};
    DWORD written = 0;
    if (!WriteFile(file, bytes.constData(), DWORD(bytes.size()), &written, &at) || written != DWORD(bytes.size()))
        return false;
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = bytes.size();
    return SetFileInformationByHandle(file, FileEndOfFileInfo, &end, sizeof end);
}

// Windows deletes no read-only file: a read-only lock file that opened for writing all the same
// (root under Wine writes whatever the mark says) loses the mark, so that it goes at the end.
void clearReadOnly(HANDLE file)
{
    FILE_BASIC_INFO basic{};
    if (GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic) && (basic.FileAttributes & FILE_ATTRIBUTE_READONLY)) {
        basic.FileAttributes &= ~DWORD(FILE_ATTRIBUTE_READONLY);
        SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic);
    }
}

// The file goes with its handle, whatever name it has by then; false when the file system
// refused.
bool deleteAndClose(HANDLE file)
{
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    const bool marked = SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
    CloseHandle(file);
    return marked;
}

// Renames the open file over the name: what was there is replaced, never written through.
bool renameOver(HANDLE file, const std::wstring& path)
{
    const std::size_t nameBytes = path.size() * sizeof(wchar_t);
    std::vector<char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = DWORD(nameBytes);
    std::copy(path.begin(), path.end(), rename->FileName);
    return SetFileInformationByHandle(file, FileRenameInfo, rename, DWORD(buffer.size()));
}

std::wstring temporaryName(const std::wstring& path)
{
    return path + L'.' + std::to_wstring(GetCurrentProcessId()) + L'.' + std::to_wstring(GetTickCount64()) + L".tmp";
}

} // namespace

FolderLock::Attempt FolderLock::tryTake(LockHolder* refusedBy)
{
    const std::wstring path = nativePath(m_path);
    HANDLE file = openAt(path, kHolderAccess, kHolderSharing, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
            file = openAt(path, kHolderAccess, kHolderSharing, CREATE_NEW);
            if (file == INVALID_HANDLE_VALUE)
                return GetLastError() == ERROR_FILE_EXISTS ? Attempt::Again : Attempt::NoLockFile;
            lockRange(file, LOCKFILE_EXCLUSIVE_LOCK);
            m_file = qintptr(file);
            writeRecord(record());
            return Attempt::Taken;
        case ERROR_SHARING_VIOLATION: {
            // Held open without sharing deletion: a live lesson's file, whatever its OS lock says.
            QByteArray contents;
            OsLock os = OsLock::Busy;
            peek(m_path, &contents, &os);
            *refusedBy = judge(contents, OsLock::Busy, m_surroundings);
            return Attempt::Refused;
        }
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return Attempt::NoLockFile;
        default: { // read-only, a folder, a link to one, another user's: replaced below unless live
            QByteArray contents;
            OsLock os = OsLock::Unknown;
            if (peek(m_path, &contents, &os)) {
                const LockHolder holder = judge(contents, os, m_surroundings);
                if (holder.held()) {
                    *refusedBy = holder;
                    return Attempt::Refused;
                }
            }
            break;
        }
        }
    } else if (isPlainFile(file)) {
        const OsLock os = lockRange(file, LOCKFILE_EXCLUSIVE_LOCK);
        const LockHolder holder = judge(readAll(file), os, m_surroundings);
        if (holder.held()) {
            CloseHandle(file);
            *refusedBy = holder;
            return Attempt::Refused;
        }
        clearReadOnly(file);
        m_file = qintptr(file);
        writeRecord(record());
        return Attempt::Taken;
    } else {
        CloseHandle(file);
    }

    // Replaced by a file of this lesson's own, renamed over the name. A live lesson's file cannot
    // be renamed over: its handle does not share deletion.
    const std::wstring temporary = temporaryName(path);
    HANDLE fresh = openAt(temporary, kHolderAccess, kHolderSharing, CREATE_NEW);
    if (fresh == INVALID_HANDLE_VALUE)
        return Attempt::NoLockFile;
    lockRange(fresh, LOCKFILE_EXCLUSIVE_LOCK);
    m_file = qintptr(fresh);
    writeRecord(record());
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        RemoveDirectoryW(path.c_str()); // an empty folder, or a junction (not what it points to)
    else if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        SetFileAttributesW(path.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY)); // so that the name can be replaced
    if (renameOver(fresh, path))
        return Attempt::Taken;
    // Another start's lock got there first: it cannot be renamed over.
    const DWORD error = GetLastError();
    const Attempt attempt = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? Attempt::Again : Attempt::NoLockFile;
    deleteAndClose(fresh);
    m_file = kNoFile;
    return attempt;
}

bool FolderLock::writeRecord(const QByteArray& record) { return writeAll(handleOf(m_file), record); }

QByteArray FolderLock::readOwnFile() const { return readAll(handleOf(m_file)); }

void FolderLock::release()
{
    const bool removed = deleteAndClose(handleOf(m_file));
    m_file = kNoFile;
    if (!removed)
        removeClosedLockFile();
}

bool FolderLock::lockFileGone() const
{
    const std::wstring path = QDir::toNativeSeparators(m_path).toStdWString();
    return GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES && GetLastError() == ERROR_FILE_NOT_FOUND;
}

void FolderLock::closeFile(qintptr file)
{
    if (file != kNoFile)
        CloseHandle(handleOf(file));
}

int FolderLock::systemRemoveFile(const QString& path)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    return DeleteFileW(name.c_str()) ? 0 : int(GetLastError());
}

bool FolderLock::processEnded(qint64 process)
{
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(process));
    if (!handle)
        return GetLastError() == ERROR_INVALID_PARAMETER; // no process of that id
    DWORD code = 0;
    const bool ended = GetExitCodeProcess(handle, &code) && code != STILL_ACTIVE;
    CloseHandle(handle);
    return ended;
}

bool FolderLock::peek(const QString& path, QByteArray* contents, OsLock* os)
{
    // Shares everything, so that a lesson starting meanwhile is not disturbed.
    const HANDLE file = openAt(nativePath(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool plain = isPlainFile(file);
    if (plain) {
        *os = lockRange(file, 0);
        if (*os == OsLock::Free) {
            OVERLAPPED at{};
            at.OffsetHigh = kLockedOffsetHigh;
            UnlockFileEx(file, 0, 1, 0, &at);
        }
        *contents = readAll(file);
    }
    CloseHandle(file);
    return plain;
}

} // namespace lesson
