#pragma once

#include "lesson/Schema.h"
#include "lesson/Tables.h"

namespace lesson {

// A settings switch: the value of the first character of its row when that is a digit, else 0.
// "1" and "1 whatever" read 1; "0", "-1", " " and an empty row read 0.
inline double settingValue(const TextList& settings, int row)
{
    const QString text = settings.row(row);
    if (text.isEmpty() || text.at(0) < u'0' || text.at(0) > u'9')
        return 0;
    return text.at(0).unicode() - u'0';
}

inline double settingValue(const TextList& settings, Switch name) { return settingValue(settings, int(name)); }

} // namespace lesson
