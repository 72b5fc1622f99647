#pragma once

#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QThread>

#include <memory>

// Work that may wait on a network folder, run away from the window's thread. The thread is never
// waited for: a read waiting on a frozen server must hold neither a window's closing nor the
// program's end. Its result is handed to the window's thread, and dropped when the context is
// gone by then.
namespace lesson {

// How long work on a network folder may take before the window says that the folder is not
// answering: longer than a busy server takes, short enough that nobody is left guessing.
inline constexpr int kNotAnsweringMilliseconds = 4'000;

namespace detail {

// Lives as long as the work: the context may be gone when a hung read comes back.
struct OffThreadShared {
    QMutex mutex;
    QObject* receiver = nullptr; // under mutex; nullptr once gone
};

// The context's child that receives the result: its end tells the thread not to post.
class OffThreadReceiver final : public QObject {
public:
    OffThreadReceiver(std::shared_ptr<OffThreadShared> shared, QObject* context)
        : QObject(context), m_shared(std::move(shared))
    {
        m_shared->receiver = this;
    }
    ~OffThreadReceiver() override
    {
        const QMutexLocker lock(&m_shared->mutex);
        m_shared->receiver = nullptr;
    }

private:
    std::shared_ptr<OffThreadShared> m_shared;
};

} // namespace detail

// Runs work() on a thread of its own, then done(result) on context's thread.
template <typename Work, typename Done>
void runOffThread(QObject* context, Work work, Done done)
{
    auto shared = std::make_shared<detail::OffThreadShared>();
    new detail::OffThreadReceiver(shared, context);
    QThread* thread = QThread::create([shared, work = std::move(work), done = std::move(done)]() mutable {
        auto result = work();
        const QMutexLocker lock(&shared->mutex);
        if (!shared->receiver)
            return;
        // Posted while the receiver cannot go; a posted call dies with its receiver.
        QMetaObject::invokeMethod(
            shared->receiver,
            [receiver = shared->receiver, done = std::move(done), result = std::move(result)] {
                done(result);
                receiver->deleteLater();
            },
            Qt::QueuedConnection);
    });
    // A Qt thread, not a bare one: Qt on Windows keeps its own data for every thread that uses it.
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

} // namespace lesson
