#pragma once

#include <QByteArray>
#include <QString>

// The one way the lesson and its tools put a file on disk: answer files, the exit summary,
// configuration files.
namespace lesson {

struct SaveResult {
    int error = 0; // the errno of the step that failed; 0 when the file is in place
    bool ok() const { return error == 0; }
};

// Replaces whatever stands at path with a new file holding bytes. The bytes go to a new file
// beside it (created exclusively, under a name nobody can guess), are flushed to the disk, and
// the new file is renamed over the name. So the name itself is replaced: a symbolic link there
// is replaced, never written through; a read-only old file in a writable folder is replaced;
// and after any failure the old file is as it was and no part-written file is left behind.
// A write beyond the file-size limit fails with EFBIG once SIGXFSZ is ignored.
SaveResult saveFile(const QString& path, const QByteArray& bytes);

// Why a save failed, in words a student understands, for "Причина: ...".
QString saveFailureReason(int error);

} // namespace lesson
