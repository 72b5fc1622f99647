#pragma once

#include "files/SaveFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the lesson could not save in its folder (a class folder on a share that went away) is
// kept on this computer, in the student's own lesson folder, until a later start in that folder
// brings it over: a typed answer is never lost.
namespace lesson {

// Set at start-up: copies of files of lessonFolder go to a folder of its own in copiesFolder.
// An empty copiesFolder keeps none, as when the lesson runs in the local lesson folder itself.
void setKeptCopiesFolder(const QString& copiesFolder, const QString& lessonFolder);

struct SaveOrKeep {
    SaveResult saved;
    QString keptAt{}; // the copy's path when the save failed and a copy was kept; empty otherwise
};

// Saves bytes at path (saveFile); when that fails, keeps them as the copy of the file.
SaveOrKeep saveOrKeep(const QString& path, const QByteArray& bytes);
// Keeps bytes as the copy of the lesson folder's file of path's name; returns the copy's path,
// empty when none could be kept.
QString keepCopy(const QString& path, const QByteArray& bytes);

// The sentence that tells the student where a copy went, after "what" ("Отговорът е записан"),
// starting a new line.
QString keptCopyNotice(const QString& what, const QString& keptAt);

// The names of the copies kept for the lesson folder.
QStringList keptCopies();

// Saves each kept copy at its name in the lesson folder and removes the copy; returns the names
// that could not be brought over (their copies stay).
QStringList bringKeptCopies();

} // namespace lesson
