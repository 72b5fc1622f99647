#include "lesson/Numbers.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace lesson {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

std::int64_t saturate(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double lo = double(std::numeric_limits<std::int64_t>::min());
    constexpr double hi = 9.2e18; // safely below 2^63
    if (value <= lo)
        return std::numeric_limits<std::int64_t>::min();
    if (value >= hi)
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(value);
}

} // namespace

double readNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    std::string number;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        number += char(text.at(i++).unicode());
    bool anyDigit = false;
    while (i < n && isDigit(text.at(i))) {
        number += char(text.at(i++).unicode());
        anyDigit = true;
    }
    if (i < n && text.at(i) == u'.') {
        number += '.';
        ++i;
        while (i < n && isDigit(text.at(i))) {
            number += char(text.at(i++).unicode());
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0.0;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text.at(j) == u'+' || text.at(j) == u'-'))
            exponent += char(text.at(j++).unicode());
        bool expDigit = false;
        while (j < n && isDigit(text.at(j))) {
            exponent += char(text.at(j++).unicode());
            expDigit = true;
        }
        if (expDigit)
            number += exponent;
    }
    double value = 0.0;
    const char* first = number.data();
    if (*first == '+')
        ++first;
    const auto result = std::from_chars(first, number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return number.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    return value;
}

double readLocaleNumber(QStringView text)
{
    const QString separator = QLocale::system().decimalPoint();
    if (separator == u".")
        return readNumber(text);
    QString pointed = text.toString();
    pointed.replace(separator, QStringLiteral("."));
    return readNumber(pointed);
}

std::int64_t roundHalfEven(double value)
{
    // nearbyint follows the default rounding mode, round-to-nearest-even.
    return saturate(std::nearbyint(value));
}

std::int64_t wholePart(double value) { return saturate(std::floor(value)); }

std::int64_t truncatingRemainder(std::int64_t dividend, std::int64_t divisor)
{
    if (divisor == 0 || (divisor == -1))
        return 0;
    return dividend % divisor;
}

std::int16_t toInt16(std::int64_t value)
{
    if (value < std::numeric_limits<std::int16_t>::min())
        return std::numeric_limits<std::int16_t>::min();
    if (value > std::numeric_limits<std::int16_t>::max())
        return std::numeric_limits<std::int16_t>::max();
    return std::int16_t(value);
}

std::int64_t readInteger(QStringView text) { return roundHalfEven(readNumber(text)); }

std::int32_t colourValue(QStringView row) { return std::int32_t(readInteger(row)); }

QString plainInteger(std::int64_t value) { return QString::number(value); }

QString shortNumber(double value)
{
    QString digits = QString::number(value, 'G', 15);
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    if (digits.startsWith(u"0.") )
        digits.remove(0, 1);
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

QString localeNumber(double value)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

} // namespace lesson
