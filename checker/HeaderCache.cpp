/*
 * Precompiles each distinct block of leading standard-header includes once into a .gch inside its
 * own temporary folder, and returns the header's path for compile() to pass with -include. Every
 * result, a failed build included, is remembered per block under a mutex, so checks on all pool
 * threads share them.
 */
#include "checker/HeaderCache.h"

#include "checker/CompilerSearch.h"
#include "checker/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace checker {

HeaderCache::HeaderCache(const QString& compiler)
    : compiler_(compiler), folder_(QDir(QDir::tempPath()).filePath(QStringLiteral("lesson-headers-XXXXXX")))
{
}

QStringList HeaderCache::leadingIncludes(const QString& answer)
{
    // Only angle-bracket includes of plain names count; a quoted include or a trailing comment
    // ends the block.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*<[\\w./+-]+>\\s*$"));
    QStringList includes;
    for (const QString& line : answer.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QStringLiteral("//")))
            continue;
        // The first other line ends the block: "#include <iostream>" followed by "using namespace
        // std;" gives one include.
        if (!include.match(trimmed).hasMatch())
            break;
        includes << trimmed;
    }
    return includes;
}

QString HeaderCache::headerFor(const QString& answer, const std::atomic_bool& cancel)
{
    const QStringList includes = leadingIncludes(answer);
    if (includes.isEmpty() || !folder_.isValid())
        return QString();
    // The key is the exact text, so the same headers in a different order make a separate header.
    const QString block = includes.join(u'\n') + u'\n';
    // The lock is held through the compile, so two checks with the same block build it once, and
    // every other block waits meanwhile.
    const QMutexLocker lock(&mutex_);
    if (const auto known = headers_.constFind(block); known != headers_.constEnd())
        return *known;
    const QString name = QStringLiteral("block%1.h").arg(headers_.size());
    QFile header(folder_.filePath(name));
    if (!header.open(QIODevice::WriteOnly) || header.write(block.toUtf8()) < 0)
        return QString();
    header.close();
    const SandboxRun run{QStringList{compiler_} + compileFlags() +
                             QStringList{QStringLiteral("-x"), QStringLiteral("c++-header"), name,
                                         QStringLiteral("-o"), name + QStringLiteral(".gch")},
                         folder_.path(), true, {}, {}, kCompileLimits};
    const SandboxOutcome outcome = runInSandbox(run, cancel);
    if (outcome.ended == SandboxOutcome::Ended::Cancelled)
        return QString(); // not remembered: the next check tries again
    const bool built = outcome.ended == SandboxOutcome::Ended::Exited && outcome.exitCode == 0;
    // A failed build is stored as empty, so that block is not compiled again.
    return headers_[block] = built ? header.fileName() : QString();
}

} // namespace checker
