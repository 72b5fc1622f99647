#pragma once

#include "checker/HeaderCache.h"
#include "checker/Verdict.h"

#include <QList>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>

namespace checker {

// Checks answers in the background, as many at a time as the computer has cores, so that a window
// stays responsive: check() returns at once, checked() tells each verdict in the window's thread.
class Checker : public QObject {
    Q_OBJECT
public:
    // compiler: findCompiler()'s answer; empty gives every answer "Няма компилатор".
    explicit Checker(const QString& compiler, QObject* parent = nullptr);
    // Cancels what is left and waits for the running checks to stop.
    ~Checker() override;

    // Queues an answer; the number returned comes back with its verdict.
    int check(const QString& answer, const QList<CheckTest>& tests);
    // Drops the queued checks and stops the running ones: none of them reports a verdict.
    void cancel();
    // Checks queued or running, cancelled ones until they have stopped.
    int pending() const { return pending_; }

signals:
    void checked(int id, const checker::Verdict& verdict);
    // The last pending check ended (or was cancelled).
    void idle();

private:
    void finishOne(const std::shared_ptr<std::atomic_bool>& cancelled, int id, const std::optional<Verdict>& verdict);

    QString compiler_;
    HeaderCache headers_;
    QThreadPool pool_;
    // Shared with the checks started since the last cancel(); a fresh one after each.
    std::shared_ptr<std::atomic_bool> cancelled_;
    int nextId_ = 1;
    int pending_ = 0;
};

} // namespace checker
