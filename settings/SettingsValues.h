#pragma once

#include "lesson/ConfigDescription.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

// What the form holds: the file's values in wider numbers, so that a value the file cannot
// hold is named before saving instead of being cut off.
namespace settings {

struct SettingsValues {
    using Values = std::array<std::int64_t, lesson::lcf::kValueCount>;

    QString identifier;
    std::int64_t version = 0;
    std::int64_t edition = 0;
    std::int64_t tasksKept = 0;
    std::int64_t tasksOffered = 0;
    Values switches{};      // switch row r is element r - 1
    Values difficulty{};    // task n is element n - 1
    Values hintTime{};
    Values allowance{};
    Values viewingFactor{}; // plan point d is element d - 1

    static SettingsValues from(const lesson::ConfigDescription& description);
    // Values out of the file's range are clamped: save only after checkValues found none.
    lesson::ConfigDescription description() const;
};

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

QList<Finding> checkValues(const SettingsValues& values, const LessonFacts& lesson);

// The numbers a teacher types; index is the task or plan point, from 1, where one is meant.
enum class Field { Version, Edition, TasksKept, TasksOffered, Difficulty, HintTime, Allowance, ViewingFactor };

// Why the save would refuse value in field, the other values being as they are; empty when it
// would take it. Asked where the value is typed, so that it is refused there.
QString typedValueFault(const SettingsValues& values, Field field, int index, std::int64_t value);

} // namespace settings
