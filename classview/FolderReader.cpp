#include "classview/FolderReader.h"

#include <QMutex>

#include <thread>

namespace classview {

// Lives as long as the last reading: the window may be gone when a hung read comes back.
struct FolderReader::Shared {
    explicit Shared(ReadFunction read) : files(std::move(read)) {}
    ClassFiles files; // touched by one reading at a time
    QMutex mutex;
    FolderReader* owner = nullptr; // under mutex; nullptr once the window's reader is gone
};

FolderReader::FolderReader(ReadFunction read, QObject* parent)
    : QObject(parent), m_shared(std::make_shared<Shared>(std::move(read)))
{
    m_shared->owner = this;
}

FolderReader::~FolderReader()
{
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->owner = nullptr;
}

bool FolderReader::start(const QString& folder)
{
    if (m_busy)
        return false;
    m_busy = true;
    // A thread of its own, never joined: a read that waits on a frozen server must not hold
    // the window's closing or the program's end.
    std::thread([shared = m_shared, folder] {
        ClassReport report = readClassFolder(folder, lesson::LockSurroundings::thisComputer(), shared->files);
        const QMutexLocker lock(&shared->mutex);
        if (!shared->owner)
            return;
        // Posted while the owner cannot go away; a posted call dies with its receiver.
        QMetaObject::invokeMethod(
            shared->owner,
            [owner = shared->owner, report = std::move(report)] {
                owner->m_busy = false;
                emit owner->finished(report);
            },
            Qt::QueuedConnection);
    }).detach();
    return true;
}

} // namespace classview
