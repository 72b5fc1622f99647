#pragma once

#include "lesson/Schema.h"
#include "lesson/Tables.h"

namespace lesson {

// A settings table read by its switches: the lesson settings table or `List_Un`(4).
class Switches {
public:
    explicit Switches(const TextList& table) : m_table(table) {}

    // The value of the first character of the switch's row when that is a digit, else 0:
    // "1" and "1 whatever" read 1; "0", "-1", " " and an empty row read 0.
    int value(Switch name) const
    {
        const QString text = m_table.row(int(name));
        if (text.isEmpty() || text.at(0) < u'0' || text.at(0) > u'9')
            return 0;
        return text.at(0).unicode() - u'0';
    }
    bool on(Switch name) const { return value(name) > 0; }

private:
    const TextList& m_table;
};

} // namespace lesson
