/*
 * Keeps one verdict for each pair of task and answer text, so students who hand in the same text
 * share a check, and an answer that did not change is not checked again. checkAll sends each new
 * answer's text and its task's tests to the checker. It records the number the checker returns,
 * and the handler connected in the constructor uses that number to file the verdict under its key.
 * The progress counters run from the first check queued until nothing is left waiting. cancel
 * empties only the waiting checks; verdicts already stored stay.
 */
#include "classview/AnswerChecks.h"

#include "checker/TaskChecks.h"

#include <QCryptographicHash>
#include <QSet>

namespace classview {
namespace {

using checker::Verdict;

// Task 7's key is "7:" followed by the 32 raw bytes of the answer's digest. The task prefix keeps
// the same text on two tasks apart, since their tests differ.
QByteArray answerKey(int task, const QString& answer)
{
    return QByteArray::number(task) + ':' + QCryptographicHash::hash(answer.toUtf8(), QCryptographicHash::Sha256);
}

QString shortMark(const Verdict& verdict)
{
    switch (verdict.kind) {
    case Verdict::Kind::Right: return QStringLiteral("вярно");
    case Verdict::Kind::Wrong: return QStringLiteral("грешно %1/%2").arg(verdict.failedTests).arg(verdict.totalTests);
    case Verdict::Kind::NotCompiled: return QStringLiteral("не се компилира");
    case Verdict::Kind::NoMain: return QStringLiteral("не е програма");
    case Verdict::Kind::TimeLimit: return QStringLiteral("време");
    case Verdict::Kind::RuntimeError: return QStringLiteral("авария");
    case Verdict::Kind::OutputTooLong: return QStringLiteral("дълъг изход");
    case Verdict::Kind::NoCompiler: return QStringLiteral("няма компилатор");
    case Verdict::Kind::NoSandbox: return QStringLiteral("не е пускан");
    }
    return QString();
}

const QString kWaiting = QStringLiteral("…");
const QString kNotChecked = QStringLiteral("непроверен");

} // namespace

AnswerChecks::AnswerChecks(const QString& compiler, QObject* parent) : QObject(parent), m_checker(compiler)
{
    // A verdict whose number is no longer in m_waiting, such as one for a check dropped by cancel,
    // is ignored.
    connect(&m_checker, &checker::Checker::checked, this, [this](int id, const Verdict& verdict) {
        const auto key = m_waiting.find(id);
        if (key == m_waiting.end())
            return;
        m_verdicts.insert(*key, verdict);
        m_waiting.erase(key);
        ++m_done;
        emit progressed();
        // Both counters go back to 0 once the last check returns, so the next batch counts from
        // zero. For example, 5 queued and 5 done emits finished, and done() and queued() then read
        // 0.
        if (m_waiting.isEmpty()) {
            m_done = m_queued = 0;
            emit finished();
        }
    });
}

void AnswerChecks::checkAll(const ClassReport& report)
{
    // m_waiting is keyed by the checker's number, so the keys on their way are copied into a set.
    // Keys added in this pass go in too, so two students with the same text queue a single check.
    QSet<QByteArray> waitingKeys(m_waiting.cbegin(), m_waiting.cend());
    int added = 0;
    for (const StudentFolder& student : report.students) {
        if (!student.isStudent)
            continue;
        for (const TaskAnswer& answer : student.answers) {
            const std::optional<QString> text = checkedAnswer(answer);
            // Answers without a checked text, or whose task has no tests, are not queued, so mark
            // shows them as not checked.
            if (!text || testsOf(answer.task).isEmpty())
                continue;
            const QByteArray key = answerKey(answer.task, *text);
            if (m_verdicts.contains(key) || waitingKeys.contains(key))
                continue;
            waitingKeys.insert(key);
            m_waiting.insert(m_checker.check(*text, testsOf(answer.task)), key);
            ++added;
        }
    }
    if (added == 0)
        return;
    // m_queued grows across calls while checks run, and done() counts against that total.
    m_queued += added;
    emit progressed();
}

void AnswerChecks::cancel()
{
    if (m_waiting.isEmpty())
        return;
    m_checker.cancel();
    m_waiting.clear();
    m_done = m_queued = 0;
    emit progressed();
    emit finished();
}

// Each task's tests are loaded once through taskChecks and kept, even when the list is empty.
const QList<checker::CheckTest>& AnswerChecks::testsOf(int task)
{
    auto tests = m_tests.find(task);
    if (tests == m_tests.end())
        tests = m_tests.insert(task, checker::taskChecks(task));
    return *tests;
}

std::optional<QByteArray> AnswerChecks::keyOf(const StudentFolder& student, int task) const
{
    const TaskAnswer* answer = student.answer(task);
    const std::optional<QString> text = answer ? checkedAnswer(*answer) : std::nullopt;
    if (!text)
        return std::nullopt;
    return answerKey(task, *text);
}

const Verdict* AnswerChecks::verdict(const StudentFolder& student, int task) const
{
    const std::optional<QByteArray> key = keyOf(student, task);
    if (!key)
        return nullptr;
    const auto found = m_verdicts.constFind(*key);
    return found == m_verdicts.constEnd() ? nullptr : &*found;
}

bool AnswerChecks::waiting(const StudentFolder& student, int task) const
{
    const std::optional<QByteArray> key = keyOf(student, task);
    // m_waiting is keyed by the checker's number, so a key is found by scanning its values.
    return key && std::find(m_waiting.cbegin(), m_waiting.cend(), *key) != m_waiting.cend();
}

// The order matters: a stored verdict wins, then a check on its way, then any answer with text is
// marked as not checked; a student with no answer gets an empty cell.
QString AnswerChecks::mark(const StudentFolder& student, int task) const
{
    if (const Verdict* found = verdict(student, task))
        return shortMark(*found);
    if (waiting(student, task))
        return kWaiting;
    return keyOf(student, task) ? kNotChecked : QString();
}

QString AnswerChecks::headline(const StudentFolder& student, int task) const
{
    if (const Verdict* found = verdict(student, task))
        return found->headline();
    // headline has no waiting case, so an answer whose check is still running reads as not
    // checked.
    return keyOf(student, task) ? kNotChecked : QString();
}

} // namespace classview
