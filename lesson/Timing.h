#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

// How long things last in the lesson: a task's allowance and hint after its difficulty
// factor, and a plan point's viewing time. The task clock, the lesson window and the
// settings window all count with these, so a teacher sees the times the student will get.
namespace lesson::timing {

// The task clock counts in tenths of a second.
std::int64_t tenths(double seconds);

// 1000 for a difficulty digit above 2, 10 above 1, else 1 (the digit as the lesson reads it).
double difficultyFactor(double difficulty);

// The clock's remaining time when a task starts: the allowance stretched by the factor.
std::int64_t startTenths(double difficulty, double allowance);

// Whether the hint is due on a clock step that left remainingTenths. The elapsed time is
// measured against the plain allowance, so at a factor above 1 the hint comes late or never.
bool hintDue(double allowance, std::int64_t remainingTenths, double factoredHintTime);

// The clock step (from 1; one step is a tenth of a second) on which the hint comes, or
// nothing when the time runs out first. Hints switched off are the caller's matter.
std::optional<std::int64_t> hintStep(double difficulty, double allowance, double hintTime);

// A plan point's viewing time in whole seconds from its row of viewing times, as the lesson
// window takes it: the row's number (a comma ends it) rounded, halves to even.
std::int16_t viewingSeconds(QStringView viewingTimeRow);

} // namespace lesson::timing
