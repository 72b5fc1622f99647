#include "app/FolderLock.h"

#include "lesson/Caption.h"
#include "ui/MessageBox.h"

#include <QDir>

FolderLock::FolderLock(const QString& lessonIdentifier)
    : m_lock(QDir::current().filePath(QStringLiteral(".") + lessonIdentifier + QStringLiteral(".lock")))
{
    // A lesson runs for hours: only a lock whose program is gone is stale, never an old one.
    m_lock.setStaleLockTime(0);
}

bool FolderLock::take()
{
    if (m_lock.tryLock(0) || m_lock.error() != QLockFile::LockFailedError)
        return true;
    ui::MessageBox::ask({.title = lesson::kMessageTitle,
                         .text = QStringLiteral("Урокът вече е отворен в тази папка.\r\n"
                                                "Продължете работата в отворения прозорец на урока."),
                         .icon = ui::Message::Icon::Stop});
    return false;
}
