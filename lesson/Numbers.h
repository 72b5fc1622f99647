#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// Every number the lesson reads from or writes into a text goes through here.
namespace lesson {

// Leading blanks, an optional sign, digits with at most one point, an optional exponent;
// reading stops at the first other character; no leading number reads 0. A comma is never a
// decimal separator here ("15,5" reads 15).
double readNumber(QStringView text);

// The same reading, but with the decimal separator of the user's locale accepted too: for a
// number this program wrote in the locale number form and reads back as that number.
double readLocaleNumber(QStringView text);

// Nearest integer, halves to the even neighbour. Out-of-range values saturate.
std::int64_t roundHalfEven(double value);
// A row that holds a whole number (a count, a row index, a picture number): readNumber, rounded
// as roundHalfEven.
std::int64_t readInteger(QStringView text);
// The whole part, rounded down.
std::int64_t wholePart(double value);
// Remainder of truncating division: it carries the sign of the dividend (-3 mod 2 = -1).
std::int64_t truncatingRemainder(std::int64_t dividend, std::int64_t divisor);
// Saturating narrowing for the 16-bit counters of the lesson state.
std::int16_t toInt16(std::int64_t value);
// The colour value a row of the appearance table holds: its number rounded, halves to even,
// kept as the 32-bit value the windows apply (a negative one is a system-colour reference).
std::int32_t colourValue(QStringView row);

// "-12", "0", "7": digits, a minus sign for a negative number, no blank.
QString plainInteger(std::int64_t value);
// " .96", " 1", " 1.05", "-2.5": a blank in front of a number that is not negative, no zero
// before the point, no trailing zeros, at most 15 significant digits.
QString shortNumber(double value);
// Up to 15 significant digits with the decimal separator of the user's locale, no grouping.
QString localeNumber(double value);

} // namespace lesson
