/*
 * Compares a program's output with a test's expected output token by token. Tokens are split at
 * whitespace. An expected token written as a real number is matched by value; every other token
 * must match exactly.
 */
#include "checker/OutputCompare.h"

#include <QRegularExpression>

#include <cmath>

namespace checker {
namespace {

bool isReal(const QString& token)
{
    // Only digits, a point and more digits, with an optional minus sign, count as real: "5", "5."
    // and ".5" are not real here, so they must match exactly.
    static const QRegularExpression real(QStringLiteral("^-?\\d+\\.\\d+$"));
    return real.match(token).hasMatch();
}

bool realMatches(const QString& expected, const QString& printed)
{
    static const QRegularExpression twoDecimals(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    if (!twoDecimals.match(printed).hasMatch())
        return false;
    const double value = printed.toDouble();
    if (printed.startsWith(u'-') && value == 0)
        return false; // "-0.00"
    // The slack covers the binary error of the two decimal conversions, nothing more.
    constexpr double kHalfHundredth = 0.005;
    constexpr double kSlack = 1e-9;
    // Example: against expected "3.145", printed "3.14" is off by 0.005 and passes. Against
    // expected "3.14", printed "3.15" is off by 0.01 and fails.
    return std::abs(value - expected.toDouble()) <= kHalfHundredth + kSlack;
}

} // namespace

bool outputMatches(const QString& expected, const QString& printed)
{
    const QStringList want = expected.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const QStringList got = printed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Unequal token counts fail at once, which keeps got[i] below in range. Empty or blank-only
    // output on both sides matches.
    if (want.size() != got.size())
        return false;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (isReal(want[i]) ? !realMatches(want[i], got[i]) : want[i] != got[i])
            return false;
    }
    return true;
}

} // namespace checker
