#include "lesson/Scrambler.h"

#include "lesson/CodePage.h"

#include <algorithm>

namespace lesson::scrambling {
namespace {

// Combines the characters with their keys in order; the same call undoes itself.
QString combine(QString text)
{
    int k = 0;
    for (QChar& c : text) {
        k = (k + 1) % kCycle;
        const int code = Windows1251::code(c);
        if (code >= 0)
            c = Windows1251::character(static_cast<unsigned char>(code ^ (k + kOffset)));
    }
    return text;
}

} // namespace

QString unscramble(const QString& stored)
{
    if (stored.isEmpty())
        return QString();
    QString s = stored.mid(1);
    std::reverse(s.begin(), s.end());
    return combine(s);
}

QString scramble(const QString& plain, QChar lead)
{
    QString s = combine(plain);
    std::reverse(s.begin(), s.end());
    return lead + s;
}

} // namespace lesson::scrambling
