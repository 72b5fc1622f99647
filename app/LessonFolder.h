#pragma once

#include <QString>

class QWidget;

namespace lesson {
class FolderLock;
}

// Takes the working directory's lock for the lesson. False when another lesson holds the
// folder: the student has been told where it runs.
bool takeLessonFolder(lesson::FolderLock& lock);

// What saves of the answer files and of the exit summary left behind when a lesson in this
// folder was killed during them; nothing unless the lock is taken.
void removeInterruptedSaves(const lesson::FolderLock& lock, const QString& identifier, const QString& summaryFileName);

// What cannot be saved in the lesson's folder (a class folder on a share that went away) is
// kept in the user's own lesson folder on this computer, unless the lesson runs there.
void keepCopiesInTheLocalLessonFolder();

// Offers to bring over what earlier lessons in this folder kept on this computer.
void offerKeptCopies(QWidget* parent);
