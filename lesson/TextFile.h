#pragma once

#include <QString>

namespace lesson {

// Writes a text file of the lesson in Windows-1251 through files/SaveFile.h: the name is
// replaced whole or not at all.
struct WriteResult {
    bool ok = false;
    QString error{};         // why it failed, in Bulgarian, for the user
    QString replacedCharacters{}; // characters the code page cannot hold, written as "?"
    QString keptAt{}; // where a copy was kept on this computer when the save failed (lesson/KeptCopies.h)
};

// A failed save keeps a copy on this computer where it can.
WriteResult writeTextFile(const QString& path, const QString& text);

} // namespace lesson
