#pragma once

#include <QString>

namespace lesson {

// Writes a text file of the lesson: Windows-1251, written to a temporary name and renamed
// into place, so a failure never leaves a half-written file and never damages the old one.
struct WriteResult {
    bool ok = false;
    QString error;           // why it failed, for the user
    QString replacedCharacters; // characters the code page cannot hold, written as "?"
};

WriteResult writeTextFile(const QString& path, const QString& text);

} // namespace lesson
