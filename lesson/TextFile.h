#pragma once

#include <QString>

namespace lesson {

// Writes a text file of the lesson in Windows-1251 through files/SaveFile.h: the name is
// replaced whole or not at all.
struct WriteResult {
    bool ok = false;
    QString error;           // why it failed, in Bulgarian, for the user
    QString replacedCharacters; // characters the code page cannot hold, written as "?"
};

WriteResult writeTextFile(const QString& path, const QString& text);

} // namespace lesson
