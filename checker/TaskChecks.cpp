/*
 * Copies each lesson test for the task into a CheckTest, input and expected output alike, passing
 * error on to lesson::taskTests.
 */
#include "checker/TaskChecks.h"

#include "lesson/TaskTests.h"

namespace checker {

QList<CheckTest> taskChecks(int task, QString* error)
{
    QList<CheckTest> checks;
    for (const lesson::TaskTest& test : lesson::taskTests(task, error))
        checks.append({.input = test.input, .expected = test.expected});
    return checks;
}

} // namespace checker
