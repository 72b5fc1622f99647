#pragma once

#include "lesson/LessonData.h"

#include <cstdint>
#include <optional>

namespace lesson {

// Task n's times as its clock counts them, from `Wremena`: the allowance and the hint time,
// both stretched by the factor of the task's difficulty. The task clock and the settings
// window's preview both read them here, so a teacher sees the times the student will get.
class TaskTimes {
public:
    TaskTimes(const LessonData& data, int n);

    double difficulty() const { return m_difficulty; }
    // Seconds as the table holds them, before the factor.
    double allowance() const { return m_allowance; }
    // The clock's start in tenths of a second: the allowance after the factor.
    std::int64_t startTenths() const;
    // Seconds after the factor.
    double hintTime() const;
    // Whether the hint is due on a clock step that left remainingTenths.
    bool hintDue(std::int64_t remainingTenths) const;
    // The clock step on which the hint comes, or nothing when the time runs out first.
    std::optional<std::int64_t> hintStep() const;

private:
    double m_difficulty;
    double m_allowance;
    double m_hintTime;
};

// A hint given is not given again: task n keeps no hint time.
void endHintTime(LessonData& data, int n);
// Task n's time is over for good: it keeps no allowance and no hint time.
void endTaskTime(LessonData& data, int n);

} // namespace lesson
