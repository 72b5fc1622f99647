/*
 * Turns one answer into a verdict in three stages. It writes the answer into a fresh temporary
 * folder, compiles it there in the sandbox (with a precompiled header from HeaderCache when one is
 * given), then runs the program once per test and compares what it prints. compile and runFailure
 * map each way a sandboxed process can end onto a Verdict, so checkAnswer itself only orders the
 * steps and counts tests. A failed compile or an abnormal run ends the check at once. A wrong
 * output is only counted, and the first such test is kept for the student.
 */
#include "checker/AnswerCheck.h"

#include "checker/CompilerSearch.h"
#include "checker/HeaderCache.h"
#include "checker/OutputCompare.h"
#include "checker/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace checker {
namespace {

// Both names are relative: the compile command uses them as they are, and the test runs join
// kProgram to the check's folder, so the compiler's output and the run agree on one file.
const QString kSource = QStringLiteral("answer.cpp");
const QString kProgram = QStringLiteral("answer.exe"); // the name Windows needs; Linux takes it as it is

// Only kind and message are set; the test counts and the shown test are filled in by checkAnswer
// when it has them.
Verdict verdictOf(Verdict::Kind kind, const QString& message = QString())
{
    Verdict verdict;
    verdict.kind = kind;
    verdict.message = message;
    return verdict;
}

// The line a student reads first: the first error, else the first line at all.
QString firstMessage(const QString& messages)
{
    // Empty lines are dropped first, and the search is case-sensitive. Example: "answer.cpp: In
    // function 'int main()':" followed by "answer.cpp:3:5: error: 'x' was not declared" gives the
    // second line, trimmed.
    const QStringList lines = messages.split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.contains(QStringLiteral("error")))
            return line.trimmed();
    }
    // value(0) is an empty string when there were no lines, so a failed compile that printed
    // nothing gets an empty message.
    return lines.value(0).trimmed();
}

bool lacksMain(const QString& messages)
{
    // The dot accepts whatever quote character the linker puts before the name, (Win)? also
    // accepts WinMain, and \b stops longer names such as mainly from matching.
    static const QRegularExpression noMain(QStringLiteral("undefined reference to .(Win)?main\\b"));
    return noMain.match(messages).hasMatch();
}

// An empty failure means either a successful compile, with its warnings kept, or a cancelled one;
// the caller tells these apart by the cancel flag.
struct Compiled {
    std::optional<Verdict> failure; // set when there is nothing to run
    QString warnings;
};

Compiled compile(const QString& compiler, const QString& answer, const QString& folder, HeaderCache* headers,
                 const std::atomic_bool& cancel)
{
    QStringList command = QStringList{compiler} + compileFlags();
    SandboxRun run{{}, folder, true, {}, {}, kCompileLimits};
    // When the cache has a precompiled header, -include makes the compiler use its .gch. The
    // cache's folder must also be readable inside the sandbox, or the header cannot be found.
    if (const QString header = headers ? headers->headerFor(answer, cancel) : QString(); !header.isEmpty()) {
        command << QStringLiteral("-include") << header;
        run.readableFolders << headers->folder();
    }
    run.command = command + QStringList{kSource, QStringLiteral("-o"), kProgram};
    const SandboxOutcome outcome = runInSandbox(run, cancel);
    // Removes the folder prefix, so "/tmp/lesson-check-ab12cd/answer.cpp:3:1: error" reads
    // "answer.cpp:3:1: error".
    const QString messages = QString::fromUtf8(outcome.errors).replace(folder + u'/', QString());
    switch (outcome.ended) {
    case SandboxOutcome::Ended::Cancelled: return {std::nullopt, {}};
    case SandboxOutcome::Ended::NoSandbox: return {verdictOf(Verdict::Kind::NoSandbox, outcome.problem), {}};
    case SandboxOutcome::Ended::TimedOut:
        return {verdictOf(Verdict::Kind::NotCompiled, QStringLiteral("Компилирането продължи повече от %1 s.")
                                                           .arg(kCompileLimits.processorTime.count())),
                {}};
    // OutputTooLong is not Exited, so it always falls through to the NoMain or NotCompiled
    // verdicts below.
    case SandboxOutcome::Ended::OutputTooLong:
    case SandboxOutcome::Ended::Exited: break;
    }
    // Only a clean exit keeps the warnings; every failure verdict drops them.
    if (outcome.ended == SandboxOutcome::Ended::Exited && outcome.exitCode == 0)
        return {std::nullopt, messages};
    if (lacksMain(messages))
        return {verdictOf(Verdict::Kind::NoMain, QStringLiteral("Програмата няма функция main.")), {}};
    return {verdictOf(Verdict::Kind::NotCompiled, firstMessage(messages)), {}};
}

// The verdict a run that did not end normally gives, or nothing when its output is to be compared.
std::optional<Verdict> runFailure(const SandboxOutcome& outcome)
{
    switch (outcome.ended) {
    case SandboxOutcome::Ended::NoSandbox: return verdictOf(Verdict::Kind::NoSandbox, outcome.problem);
    case SandboxOutcome::Ended::TimedOut:
        return verdictOf(Verdict::Kind::TimeLimit,
                         QStringLiteral("Програмата работи повече от %1 s.").arg(kRunLimits.processorTime.count()));
    case SandboxOutcome::Ended::OutputTooLong:
        return verdictOf(Verdict::Kind::OutputTooLong,
                         QStringLiteral("Програмата изведе повече от %1 MB.").arg(kRunLimits.outputBytes >> 20));
    case SandboxOutcome::Ended::Cancelled:
    case SandboxOutcome::Ended::Exited: break;
    }
    // A nonzero exit becomes a runtime error built from exitReason, with the first error-stream
    // line added on its own line when there is one.
    if (outcome.exitCode != 0) {
        const QString said = firstMessage(QString::fromUtf8(outcome.errors));
        return verdictOf(Verdict::Kind::RuntimeError,
                         QStringLiteral("Програмата %1.").arg(outcome.exitReason) +
                             (said.isEmpty() ? QString() : u'\n' + said));
    }
    return std::nullopt;
}

// Copies into the verdict what the student sees for the test that failed: its input, the expected
// output and what was printed.
void showTest(Verdict& verdict, const CheckTest& test, const QString& printed)
{
    verdict.input = test.input;
    verdict.expected = test.expected;
    verdict.printed = printed;
}

} // namespace

std::optional<Verdict> checkAnswer(const QString& compiler, const QString& answer, const QList<CheckTest>& tests,
                                   const std::atomic_bool& cancel, HeaderCache* headers)
{
    // The cheap checks (cancel, compiler, sandbox) come before any file is written.
    if (cancel)
        return std::nullopt;
    if (compiler.isEmpty())
        return verdictOf(Verdict::Kind::NoCompiler, compilerInstallHint());
    if (const QString missing = sandboxMissing(); !missing.isEmpty())
        return verdictOf(Verdict::Kind::NoSandbox, missing);
    // QTemporaryDir replaces XXXXXX with a unique name and removes the folder with everything in
    // it when it goes out of scope, after the last test run.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("lesson-check-XXXXXX")));
    QFile source(folder.filePath(kSource));
    // The short-circuit order attempts the write only when the folder exists and the file opened.
    if (!folder.isValid() || !source.open(QIODevice::WriteOnly) || source.write(answer.toUtf8()) < 0)
        return verdictOf(Verdict::Kind::NotCompiled,
                         QStringLiteral("Няма място за компилиране във временната папка: %1").arg(QDir::tempPath()));
    // Closing flushes the file before the compiler reads it.
    source.close();
    const Compiled compiled = compile(compiler, answer, folder.path(), headers, cancel);
    // When cancel is set and the compile failed, the failure is still returned; when it did not
    // fail, failure is empty and the result is nothing.
    if (compiled.failure || cancel)
        return compiled.failure;

    Verdict verdict = verdictOf(Verdict::Kind::Right);
    verdict.totalTests = int(tests.size());
    verdict.warnings = compiled.warnings;
    for (const CheckTest& test : tests) {
        // A trailing newline is added, so a program that reads its last line up to a newline finds
        // one.
        QByteArray input = test.input.toUtf8();
        if (!input.endsWith('\n'))
            input += '\n';
        const SandboxOutcome outcome =
            runInSandbox({{folder.filePath(kProgram)}, folder.path(), false, {}, input, kRunLimits}, cancel);
        if (outcome.ended == SandboxOutcome::Ended::Cancelled)
            return std::nullopt;
        const QString printed = QString::fromUtf8(outcome.output);
        // The count includes earlier wrong outputs plus this test: with 2 wrong before, a crash on
        // test 5 of 8 gives failedTests 3 and totalTests 8, and tests 6 to 8 are never run.
        if (std::optional<Verdict> failure = runFailure(outcome)) { // the remaining tests would tell no more
            failure->totalTests = verdict.totalTests;
            failure->failedTests = verdict.failedTests + 1;
            showTest(*failure, test, printed);
            return failure;
        }
        // The post-increment compares the old count, so only the first mismatch sets Wrong and is
        // shown. If tests 2 and 4 are wrong, failedTests ends at 2 and test 2 is shown.
        if (!outputMatches(test.expected, printed) && verdict.failedTests++ == 0) {
            verdict.kind = Verdict::Kind::Wrong;
            showTest(verdict, test, printed);
        }
    }
    return verdict;
}

} // namespace checker
