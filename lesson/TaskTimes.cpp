#include "lesson/TaskTimes.h"

#include "lesson/Numbers.h"
#include "lesson/Timing.h"

namespace lesson {

TaskTimes::TaskTimes(const LessonData& data, int n)
    : m_difficulty(readNumber(data.Wremena(WremenaList::Difficulties).row(n))),
      m_allowance(readNumber(data.Wremena(WremenaList::Allowances).row(n))),
      m_hintTime(readNumber(data.Wremena(WremenaList::HintTimes).row(n)))
{
}

std::int64_t TaskTimes::startTenths() const { return timing::startTenths(m_difficulty, m_allowance); }

double TaskTimes::hintTime() const { return timing::difficultyFactor(m_difficulty) * m_hintTime; }

bool TaskTimes::hintDue(std::int64_t remainingTenths) const
{
    return timing::hintDue(m_allowance, remainingTenths, hintTime());
}

std::optional<std::int64_t> TaskTimes::hintStep() const { return timing::hintStep(m_difficulty, m_allowance, m_hintTime); }

void endHintTime(LessonData& data, int n) { data.Wremena(WremenaList::HintTimes).setRow(n, QStringLiteral("0")); }

void endTaskTime(LessonData& data, int n)
{
    data.Wremena(WremenaList::Allowances).setRow(n, QStringLiteral("0"));
    endHintTime(data, n);
}

} // namespace lesson
