#pragma once

#include <QString>

// The class folder is shared with people who may act against the student: the launcher enters a
// student's folder only when it is a real folder in the class folder, and keeps it private.
namespace launcher {

// Why the machine's class folder cannot be used, as one sentence; empty when it can.
QString classFolderFault(const QString& classFolder);

// Why the lesson must not start in the student's folder, as one sentence; empty when it may. A
// link (or junction), or a folder that resolves outside the class folder, is never entered;
// a folder that exists is made private first, which fails for a folder of someone else's.
QString enterStudentFolder(const QString& classFolder, const QString& studentFolder);

} // namespace launcher
