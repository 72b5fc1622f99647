#include "classview/FolderReader.h"

#include "lesson/OffThread.h"

namespace classview {

FolderReader::FolderReader(ReadFunction read, QObject* parent)
    : QObject(parent), m_files(std::make_shared<ClassFiles>(std::move(read)))
{
}

bool FolderReader::start(const QString& folder)
{
    if (m_busy)
        return false;
    m_busy = true;
    // The files are touched by one reading at a time: the next starts when this one is back.
    lesson::runOffThread(
        this,
        [files = m_files, folder] {
            return readClassFolder(folder, lesson::LockSurroundings::thisComputer(), *files);
        },
        [this](const ClassReport& report) {
            m_busy = false;
            emit finished(report);
        });
    return true;
}

} // namespace classview
