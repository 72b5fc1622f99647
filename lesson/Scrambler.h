#pragma once

#include <QString>

// Task texts are stored scrambled so that the solutions cannot be read out of the program's
// files. The key of the n-th character is (n mod kCycle) + kOffset, counted anew for every text.
namespace lesson::scrambling {

inline constexpr int kCycle = 7;
inline constexpr int kOffset = 20;
static_assert(kOffset + kCycle - 1 < 256);

// The stored text reversed, without its first character, each character combined with its key.
QString unscramble(const QString& stored);
// The inverse: lead is the arbitrary character put in front.
QString scramble(const QString& plain, QChar lead);

} // namespace lesson::scrambling
