#pragma once

#include "files/FileFailure.h"

#include <QByteArray>
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>

// The one way the lesson and its tools put a file on disk: answer files, the exit summary,
// configuration files. SaveFile_posix.cpp and SaveFile_windows.cpp do it with the system's calls.
namespace lesson {

struct SaveResult {
    int error = 0; // the system's code (errno; GetLastError on Windows) of the step that failed; 0 when the file is in place
    bool ok() const { return error == 0; }
};

// Replaces whatever stands at path with a new file holding bytes. The bytes go to a new file
// beside it (created exclusively, under a name nobody can guess), are flushed to the disk, and
// the new file is renamed over the name. So the name itself is replaced: a symbolic link (or a
// junction) there is replaced, never written through; a read-only old file in a writable folder
// is replaced; and after any failure the old file is as it was and no part-written file is left
// behind. A write beyond the file-size limit fails with EFBIG once SIGXFSZ is ignored.
SaveResult saveFile(const QString& path, const QByteArray& bytes);

// Removes the files in folder whose whole name matches leftover, only those last written before
// writtenBefore when it is given.
void removeLeftovers(const QString& folder, const QRegularExpression& leftover,
                     const QDateTime& writtenBefore = QDateTime());

// Clears what saves cut off by a killed process left in folder: the hidden temporary files
// beside the names that match one of fileNamePatterns (regular expressions of a whole name).
// One whose file is missing is the newest copy of it and is renamed into its place (the newest
// of them, when there are several); the others are removed.
// Only files last written before writtenBefore go, when it is given: a younger one may be a
// live save of another program's.
void removeInterruptedSaves(const QString& folder, const QStringList& fileNamePatterns,
                            const QDateTime& writtenBefore = QDateTime());

// Why a save failed, in words a student understands, for "Причина: ...".
QString saveFailureReason(int error);

// The step that puts the new file's bytes on the disk before the rename (fsync; FlushFileBuffers
// on Windows): without it a crash right after the rename can leave the name on an empty file.
// It gets the new file's descriptor or handle and returns 0 or the system's error code. Tests put
// a failing one in its place; nullptr puts the system's back.
using FlushToDisk = int (*)(std::intptr_t file);
void setFlushToDisk(FlushToDisk flush);

namespace detail {
// Shared by the platform files.
int flushToDisk(std::intptr_t file);
int systemFlushToDisk(std::intptr_t file);
// A name beside the target that nobody can guess, starting with a dot (hidden from a listing on Linux).
QString temporaryNameBeside(const QString& path);
} // namespace detail

} // namespace lesson
