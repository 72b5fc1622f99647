#pragma once

#include <QLockFile>
#include <QString>

// One run of a lesson per working directory: two runs side by side would overwrite each
// other's answer files and exit summary. The lock file, ".<lesson identifier>.lock", names the
// lesson; one left behind by a run that crashed is taken over.
class FolderLock {
public:
    explicit FolderLock(const QString& lessonIdentifier);

    // False when the lesson already runs in this folder: the student has been told. A folder
    // in which no lock can be made (read-only) does not stop the lesson.
    bool take();

private:
    QLockFile m_lock;
};
