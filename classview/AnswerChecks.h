#pragma once

#include "checker/Checker.h"
#include "classview/ClassReport.h"

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <optional>

namespace classview {

// The checks of a class's answers, run by a checker::Checker in the background. A verdict is kept
// for the answer's text, so a check after a change runs only the answers that changed.
class AnswerChecks : public QObject {
    Q_OBJECT
public:
    explicit AnswerChecks(const QString& compiler, QObject* parent = nullptr);

    // Queues every answer of the report that has neither a verdict nor a check on its way.
    void checkAll(const ClassReport& report);
    void cancel();

    bool running() const { return !m_waiting.isEmpty(); }
    // The answers checked and queued since the checks last ran out.
    int done() const { return m_done; }
    int queued() const { return m_queued; }

    // The verdict of the student's checked answer to task; none when it has no answer or none yet.
    const checker::Verdict* verdict(const StudentFolder& student, int task) const;
    bool waiting(const StudentFolder& student, int task) const;

    // A cell of the grid: a word or two; empty for no answer.
    QString mark(const StudentFolder& student, int task) const;
    // A cell of the files: the verdict's headline; empty for no answer.
    QString headline(const StudentFolder& student, int task) const;

    checker::Checker& checker() { return m_checker; }

signals:
    // A verdict came, or checks were queued or dropped.
    void progressed();
    // Nothing is left to check.
    void finished();

private:
    const QList<checker::CheckTest>& testsOf(int task);
    std::optional<QByteArray> keyOf(const StudentFolder& student, int task) const;

    checker::Checker m_checker;
    QHash<QByteArray, checker::Verdict> m_verdicts; // by task and the answer's digest
    QHash<int, QByteArray> m_waiting;               // the checker's number of each queued check
    QHash<int, QList<checker::CheckTest>> m_tests;
    int m_done = 0;
    int m_queued = 0;
};

} // namespace classview
