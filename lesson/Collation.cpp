#include "lesson/Collation.h"

#include "lesson/CodePage.h"

namespace lesson {
namespace {

int sortKey(QChar c)
{
    const QChar folded = c.toLower();
    const int b = Windows1251::code(folded);
    return b >= 0 ? b : 256 + folded.unicode();
}

} // namespace

int compareText(const QString& a, const QString& b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const int d = sortKey(a.at(i)) - sortKey(b.at(i));
        if (d != 0)
            return d < 0 ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace lesson
