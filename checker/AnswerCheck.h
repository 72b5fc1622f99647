#pragma once

#include "checker/Verdict.h"

#include <QList>
#include <QString>

#include <atomic>
#include <optional>

namespace checker {

class HeaderCache;

// Compiles answer (a whole C++17 program) with compiler in a private temporary folder, runs it on
// each test in the sandbox, compares what it prints. Blocks for as long as that takes: for a
// worker thread. Nothing when cancel was set meanwhile. An empty compiler: "Няма компилатор".
// headers, when given, compiles the answer's standard headers once for all answers that share them.
std::optional<Verdict> checkAnswer(const QString& compiler, const QString& answer, const QList<CheckTest>& tests,
                                   const std::atomic_bool& cancel, HeaderCache* headers = nullptr);

} // namespace checker
