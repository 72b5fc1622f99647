#pragma once

#include <QString>

// Each user's own lesson folder: where the launcher starts the lesson, so where the lesson reads
// its configuration and writes the answers and the summary.
namespace lesson {

// "Електронен урок - линейни програми"
QString lessonFolderName();

// The user's home folder, or the empty text when the environment names none.
QString homeFolder();

// The user's documents folder (on Linux as user-dirs.dirs names it), or the home folder when
// the user has none set up; empty without a home folder. It may be missing (an unmounted share).
QString documentsFolder();

// The lesson folder in the documents folder; empty without a home folder. It may not exist yet.
QString lessonFolder();

} // namespace lesson
