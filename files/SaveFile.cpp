#include "files/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace lesson {
namespace {

FlushToDisk replacedFlush = nullptr;

// Every temporary name of a save or a lock is hidden and ends in ".tmp". Asked before the regular
// expression, so that a folder without leftovers (every start) never compiles it.
bool mayBeLeftover(const QString& fileName)
{
    return fileName.startsWith(u'.') && fileName.endsWith(QLatin1String(".tmp"));
}

} // namespace

void setFlushToDisk(FlushToDisk flush) { replacedFlush = flush; }

namespace detail {

int flushToDisk(std::intptr_t file) { return replacedFlush ? replacedFlush(file) : systemFlushToDisk(file); }

QString temporaryNameBeside(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return path.left(slash + 1) + u'.' + path.mid(slash + 1) + u'.'
           + QString::number(QRandomGenerator::system()->generate64(), 36) + QStringLiteral(".tmp");
}

QString unreachableReason()
{
    return QStringLiteral("папката не е достъпна: компютърът, на който е, не отговаря или връзката с него е прекъсната");
}

} // namespace detail

void removeLeftovers(const QString& folder, const QRegularExpression& leftover, const QDateTime& writtenBefore)
{
    const QDir dir(folder);
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (mayBeLeftover(file.fileName()) && leftover.match(file.fileName()).hasMatch()
            && (!writtenBefore.isValid() || file.lastModified() < writtenBefore))
            QFile::remove(file.filePath());
    }
}

void removeInterruptedSaves(const QString& folder, const QStringList& fileNamePatterns, const QDateTime& writtenBefore)
{
    // The names temporaryNameBeside makes: ".<name>.<random in base 36>.tmp".
    const QRegularExpression interrupted(
        QStringLiteral("^\\.((?:%1))\\.[0-9a-z]+\\.tmp$").arg(fileNamePatterns.join(QStringLiteral(")|(?:"))));
    const QDir dir(folder);
    // Newest first: of several copies of a missing file, the newest takes its place.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Time)) {
        if (!mayBeLeftover(file.fileName()))
            continue;
        const QRegularExpressionMatch match = interrupted.match(file.fileName());
        if (!match.hasMatch() || (writtenBefore.isValid() && file.lastModified() >= writtenBefore))
            continue;
        // Where a replace is a removal and then a rename (an SMB share through FUSE), a save cut
        // off between the two leaves only its new copy: that is the file now.
        const QFileInfo target(dir.filePath(match.captured(1)));
        if (!target.exists() && !target.isSymLink() && QFile::rename(file.filePath(), target.filePath()))
            continue;
        QFile::remove(file.filePath());
    }
}

QString saveFailureReason(int error)
{
    switch (detail::kindOfFailure(error)) {
    case detail::FileFailure::NoSpace:
        return QStringLiteral("на диска няма свободно място");
    case detail::FileFailure::NoPermission:
        return QStringLiteral("нямате право да записвате в тази папка");
    case detail::FileFailure::ReadOnlyDisk:
        return QStringLiteral("дискът е само за четене");
    case detail::FileFailure::FolderGone:
        return QStringLiteral("папката на урока вече не съществува");
    case detail::FileFailure::Unreachable:
        return detail::unreachableReason();
    case detail::FileFailure::LinkLoop:
        return QStringLiteral("връзките в пътя водят в кръг");
    case detail::FileFailure::TooLarge:
        return QStringLiteral("файлът е по-голям, отколкото е разрешено");
    case detail::FileFailure::FolderAtName:
        return QStringLiteral("на мястото на файла има папка със същото име");
    case detail::FileFailure::NameTooLong:
        return QStringLiteral("името на файла е твърде дълго");
    case detail::FileFailure::InvalidName:
        return QStringLiteral("името на файла съдържа непозволени знаци");
    case detail::FileFailure::InUse:
        return QStringLiteral("файлът се използва от друга програма");
    case detail::FileFailure::TooManyOpen:
        return QStringLiteral("отворени са твърде много файлове");
    case detail::FileFailure::DiskFault:
        return QStringLiteral("дискът не може да бъде записан");
    case detail::FileFailure::Other:
        break;
    }
    return QStringLiteral("дискът отказа записа (код %1)").arg(error);
}

} // namespace lesson
