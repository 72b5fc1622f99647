#pragma once

#include "lesson/ConfigDescription.h"

#include <QList>
#include <QString>

#include <cstdint>

// What the window checks in the values it holds before a save, and in a number as it is typed.
namespace settings {

// The switch rows the lesson reads; the others are kept as they are and not offered.
bool isSwitchRead(int row);

// What the lesson offers the window's checks: its identifier, how many tasks and plan points
// it has, and whether its task texts are stored scrambled.
struct LessonFacts {
    QString identifier;
    int tasks = 0;
    int points = 0;
    bool textsScrambled = false;
};

struct Finding {
    QString text;  // Bulgarian, naming the field
    bool blocking; // true: no save; false: the teacher may confirm
};

QList<Finding> checkValues(const lesson::ConfigDescription& values, const LessonFacts& lesson);

// Why value typed for field (index: the task or plan point, from 1, where one is meant) is not
// taken, the other values being as they are: the file cannot hold it, or the save would refuse
// it. Empty when it is taken. A number the file cannot hold thus never reaches the values.
QString typedValueFault(const lesson::ConfigDescription& values, const lesson::DescriptionField& field, int index,
                        std::int64_t value);

} // namespace settings
