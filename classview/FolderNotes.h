#pragma once

#include "classview/ClassReport.h"

// What the class view says of the folders it will not or cannot show: a link in place of a
// student's folder, two folders with one number, the folders the user's account may not read.
namespace classview {

// A link (or junction) at the class folder's top, named but never followed: it may lead to a
// classmate's folder or out of the class folder.
StudentFolder linkedFolder(const QString& path);

// Notes on the rows of the folders that share a number in the class register.
void noteSharedNumbers(QList<StudentFolder>& students);

// The note on the row of a student's folder the user's account may not read.
QString unreadableFolderNote();

// One line for the status: why the view shows fewer answers than the folder holds; empty when
// every student's folder could be read.
QString unreadableFoldersLine(const ClassReport& report);

} // namespace classview
