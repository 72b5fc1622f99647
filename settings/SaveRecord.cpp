/*
 * Writes and reads the small text record kept beside a configuration. The record is three
 * key=value lines giving the account, the computer and the local save time, and it is written
 * through the same save routine as the configuration. Reading it back gives one Bulgarian sentence
 * for the window.
 */
#include "settings/SaveRecord.h"

#include "files/SaveFile.h"
#include "permissions/ClassFolderPermissions.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QStringList>

namespace settings {
namespace {

// Only this many bytes of the record are read, so a large file at that path cannot hold the window
// up; anything past them is ignored.
constexpr qint64 kLongestRecord = 4096;

} // namespace

QString saveRecordPath(const QString& configuration) { return configuration + QStringLiteral(".saved"); }

QString writeSaveRecord(const QString& configuration)
{
    const QString text = QStringLiteral("account=%1\ncomputer=%2\ntime=%3\n")
                             .arg(permissions::accountName(), QSysInfo::machineHostName(),
                                  QDateTime::currentDateTime().toString(Qt::ISODate));
    const lesson::SaveResult saved = lesson::saveFile(saveRecordPath(configuration), text.toUtf8());
    return saved.ok() ? QString() : lesson::saveFailureReason(saved.error);
}

QString lastSaveLine(const QString& configuration)
{
    // Only a plain file: nothing at the class folder's top may make the window wait.
    QFile file(saveRecordPath(configuration));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    QString who, where, when;
    for (const QString& line : QString::fromUtf8(file.read(kLongestRecord)).split(u'\n')) {
        // section(u'=', 1) keeps everything after the first '=', so a value that contains '='
        // stays whole; a line without '=' gives an empty value.
        const QString value = line.section(u'=', 1);
        if (line.startsWith(QStringLiteral("account=")))
            who = value;
        else if (line.startsWith(QStringLiteral("computer=")))
            where = value;
        else if (line.startsWith(QStringLiteral("time=")))
            when = QDateTime::fromString(value, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    // Without an account line there is no sentence. A missing computer, or a time that does not
    // parse, only leaves that part empty.
    if (who.isEmpty())
        return {};
    return QStringLiteral("Последно записан от „%1“ на компютъра „%2“, %3.").arg(who, where, when);
}

} // namespace settings
