/*
 * Shows and takes a spin box value held in hundredths as decimal text with two places. One parser
 * turns typed text into hundredths for both valueFromText and validate, so validate accepts
 * exactly the text that converts. Text that could still grow into such a number is Intermediate.
 */
#include "settings/VersionBox.h"

#include <QRegularExpression>

#include <limits>
#include <optional>

namespace settings {
namespace {

// "1", "1.5", "-0,05": the version × 100, when it is one and fits the file.
std::optional<int> hundredths(const QString& text)
{
    // Up to eight whole digits and two fraction digits. 99999999.99 gives 9999999999 hundredths,
    // which is beyond int, so the range check below is needed.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(-?)(\\d{1,8})(?:[.,](\\d{0,2}))?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // A short or missing fraction is padded on the right: "1.5" gives 50, while "1." and "1" give
    // 0.
    const qint64 fraction = m.captured(3).leftJustified(2, u'0').toLongLong();
    const qint64 magnitude = m.captured(2).toLongLong() * 100 + fraction;
    const qint64 value = m.captured(1).isEmpty() ? magnitude : -magnitude;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

} // namespace

QString VersionBox::textFromValue(int value) const
{
    const qint64 v = value;
    // Done in 64 bits so that negating the smallest int cannot overflow.
    const qint64 magnitude = v < 0 ? -v : v;
    return QStringLiteral("%1%2.%3")
        .arg(v < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

// Text that does not parse keeps the current value.
int VersionBox::valueFromText(const QString& text) const { return hundredths(text).value_or(value()); }

QValidator::State VersionBox::validate(QString& text, int&) const
{
    if (hundredths(text))
        return QValidator::Acceptable;
    // Shapes such as "-", "." or "1," can still be completed, so they are not Invalid.
    static const QRegularExpression partial(QStringLiteral("^\\s*-?\\d{0,8}(?:[.,]\\d{0,2})?\\s*$"));
    return partial.match(text).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

} // namespace settings
