#include "lesson/Timing.h"

#include "lesson/Numbers.h"

#include <algorithm>

namespace lesson::timing {

std::int64_t tenths(double seconds) { return roundHalfEven(seconds * 10.0); }

double difficultyFactor(double difficulty)
{
    if (difficulty > 2)
        return 1000;
    if (difficulty > 1)
        return 10;
    return 1;
}

std::int64_t startTenths(double difficulty, double allowance) { return tenths(difficultyFactor(difficulty) * allowance); }

bool hintDue(double allowance, std::int64_t remainingTenths, double factoredHintTime)
{
    const std::int64_t elapsed = tenths(allowance) - remainingTenths;
    return elapsed - tenths(factoredHintTime) > -10;
}

std::optional<std::int64_t> hintStep(double difficulty, double allowance, double hintTime)
{
    // Step k leaves start - k; hintDue holds from the first k with
    // tenths(allowance) - (start - k) - tenths(hint) > -10.
    const std::int64_t start = startTenths(difficulty, allowance);
    const std::int64_t hint = tenths(difficultyFactor(difficulty) * hintTime);
    const std::int64_t first = std::max<std::int64_t>(1, hint - tenths(allowance) + start - 9);
    if (first > start)
        return std::nullopt;
    return first;
}

std::int16_t viewingSeconds(QStringView viewingTimeRow) { return toInt16(readInteger(viewingTimeRow)); }

} // namespace lesson::timing
