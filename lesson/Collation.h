#pragma once

#include <QString>

namespace lesson {

// The one order of every sorted list: case-insensitive, character by character, by the
// Windows-1251 codes of the case-folded characters (blanks, then digits, Latin, Cyrillic).
// Not the system collation, which ignores blanks in many locales and differs between machines.
int compareText(const QString& a, const QString& b);

} // namespace lesson
