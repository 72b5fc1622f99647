#pragma once

#include "checker/Verdict.h"

#include <QList>
#include <QString>

namespace checker {

// Task n's tests from the lesson's content, as the checker takes them; none, and *error set, when
// the task has no readable tests.
QList<CheckTest> taskChecks(int task, QString* error = nullptr);

} // namespace checker
