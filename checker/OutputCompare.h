#pragma once

#include <QString>

namespace checker {

// Whether a program printed what a test expects, by the rules of docs/checking.md: the output
// is read as tokens separated by blanks and line ends; a whole number or a word must be printed
// exactly; where the expected token is a real number, the printed one must have two decimals,
// lie within half a hundredth of it and never read "-0.00".
bool outputMatches(const QString& expected, const QString& printed);

} // namespace checker
