/*
 * Runs checkAnswer on a thread pool and posts each result back to the Checker's own thread as a
 * queued call. pending_ counts checks from check() until finishOne, and idle() fires when it
 * reaches zero. Each check holds the cancel flag current when it started.
 */
#include "checker/Checker.h"

#include "checker/AnswerCheck.h"

#include <QThread>

namespace checker {

Checker::Checker(const QString& compiler, QObject* parent)
    : QObject(parent), compiler_(compiler), headers_(compiler), cancelled_(std::make_shared<std::atomic_bool>(false))
{
    // Registered so a Verdict can be passed through queued signal connections.
    qRegisterMetaType<checker::Verdict>();
    pool_.setMaxThreadCount(QThread::idealThreadCount());
}

Checker::~Checker()
{
    cancel();
    // Waits so that no worker still uses this object or headers_ once it is destroyed.
    pool_.waitForDone();
}

int Checker::check(const QString& answer, const QList<CheckTest>& tests)
{
    const int id = nextId_++;
    ++pending_;
    // The flag pointer is copied at start, so a later cancel() only sets this batch's flag.
    pool_.start([this, id, answer, tests, compiler = compiler_, cancelled = cancelled_] {
        const std::optional<Verdict> verdict = checkAnswer(compiler, answer, tests, *cancelled, &headers_);
        QMetaObject::invokeMethod(this, [this, cancelled, id, verdict] { finishOne(cancelled, id, verdict); },
                                  Qt::QueuedConnection);
    });
    return id;
}

void Checker::cancel()
{
    // The queued checks still pass through the pool, ending at once, so that each is counted off.
    *cancelled_ = true;
    cancelled_ = std::make_shared<std::atomic_bool>(false);
}

void Checker::finishOne(const std::shared_ptr<std::atomic_bool>& cancelled, int id, const std::optional<Verdict>& verdict)
{
    --pending_;
    // A verdict that finished just before cancel() but arrives after it is dropped.
    if (verdict && !*cancelled)
        emit checked(id, *verdict);
    if (pending_ == 0)
        emit idle();
}

} // namespace checker
