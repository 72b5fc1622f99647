#pragma once

#include <QString>

// What a system error code (errno; GetLastError on Windows) means for a read or a save, so that
// both tell it in the same words. The codes are sorted in SaveFile_posix.cpp and
// SaveFile_windows.cpp.
namespace lesson::detail {

enum class FileFailure {
    NoSpace,
    NoPermission,
    ReadOnlyDisk,
    FolderGone,
    Unreachable, // the folder's computer (a share's server) or its network does not answer
    TooLarge,
    FolderAtName,
    NameTooLong,
    InvalidName,
    LinkLoop,
    InUse,
    TooManyOpen,
    DiskFault,
    Other,
};
FileFailure kindOfFailure(int error);
// For a read and a save alike.
QString unreachableReason();

} // namespace lesson::detail
