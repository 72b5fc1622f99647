#pragma once

#include <QString>

// Who may do what in a class folder, set with the file system's own permissions: the teachers
// keep the class's LINPROG.LCF and the folder's top; each student makes one folder of their own
// there, which only that student and the teachers may read. The server enforces it; the program
// only sets it. ClassFolderPermissions_posix.cpp (modes and ACLs), _windows.cpp (NTFS ACLs).
namespace permissions {

struct Preparation {
    bool ok = false;
    // In Bulgarian, for the window and the terminal: what was set, or why it was not. When the
    // file system cannot hold such permissions, what the administrator must set on the server.
    QString report;
};

// teachers and students: a group, or one account, of the system (a group first when a name is
// both). Existing folders at the top are taken as students' folders and made private.
Preparation prepareClassFolder(const QString& folder, const QString& teachers, const QString& students);

// Keeps a student's folder, and what is in it, for its owner and the teachers only; the
// teachers' entries that the class folder passed on are kept. Empty when done, else why not.
QString makeStudentFolderPrivate(const QString& folder);

// A file's own permissions, taken before a save replaces it and put on the new file after: a
// replaced file would else take its folder's inherited ones (at the class folder's top: the
// students could no longer read the class's file). Empty where the file has none of its own.
QByteArray accessOf(const QString& file);
// Empty when done (or nothing to put back), else why not.
QString restoreAccess(const QString& file, const QByteArray& access);

// The account the program runs as, as the system names it (not as the environment says).
QString accountName();

// What an administrator sets on a share whose file system the program cannot set: a Samba
// share and a Windows server's share (ClassFolderPermissions.cpp, shared by both platforms).
QString serverRecipe(const QString& folder, const QString& teachers, const QString& students);

// What a prepared class folder now keeps, said the same on both platforms.
QString preparedReport(const QString& folder, const QString& teachers, const QString& students);

// One account shared by every student cannot be told apart by any file system.
QString sharedAccountWarning();

} // namespace permissions
