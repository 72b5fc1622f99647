#include "classview/ClassFiles.h"

#include <QFile>
#include <QLocale>

namespace classview {

FileText readCarefully(const QString& path, qint64 limit)
{
    // Checked before the open: a FIFO's open would wait for a writer, a device's read never ends.
    const QFileInfo info(path);
    if (!info.exists())
        return {.bytes = {}, .problem = QStringLiteral("файлът липсва")};
    if (info.isDir())
        return {.bytes = {}, .problem = QStringLiteral("на мястото на файла има папка")};
    if (!info.isFile())
        return {.bytes = {}, .problem = QStringLiteral("не е обикновен файл")};
    if (info.size() > limit)
        return {.bytes = {},
                .problem = QStringLiteral("твърде голям (%1)")
                               .arg(QLocale(QLocale::Bulgarian).formattedDataSize(info.size(), 0, QLocale::DataSizeTraditionalFormat))};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {.bytes = {}, .problem = QStringLiteral("няма право за четене или дискът не отговаря")};
    // The size may have grown since it was seen: never more than the limit.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return {.bytes = {}, .problem = QStringLiteral("дискът отказа четенето")};
    if (bytes.size() > limit)
        return {.bytes = {}, .problem = QStringLiteral("твърде голям")};
    if (bytes.contains('\0'))
        return {.bytes = {}, .problem = QStringLiteral("не е текстов файл")};
    return {.bytes = std::move(bytes), .problem = {}};
}

FileText ClassFiles::text(const QFileInfo& file, qint64 limit)
{
    const QString path = file.absoluteFilePath();
    const qint64 size = file.size();
    const QDateTime modified = file.lastModified();
    const auto seen = m_seen.constFind(path);
    if (seen != m_seen.constEnd() && seen->size == size && seen->modified == modified && modified.isValid())
        return seen->text;
    FileText text = m_read(path, limit);
    // A refusal may pass (a share back, a right given): asked again at the next re-read.
    if (text.bytes)
        m_seen.insert(path, {.size = size, .modified = modified, .text = text});
    else
        m_seen.remove(path);
    return text;
}

} // namespace classview
