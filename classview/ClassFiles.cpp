/*
 * Reads the files of a class folder through m_read and keeps each result by absolute path, with
 * the file's size and modification time. text reuses the kept result only when both are unchanged
 * and the time is valid. A file with no valid time is read every time, and only successful reads
 * are kept.
 */
#include "classview/ClassFiles.h"

namespace classview {

FileText readCarefully(const QString& path, lesson::FileKind kind)
{
    lesson::ReadResult read = lesson::readFile(path, kind);
    if (!read.ok())
        return {.bytes = {}, .problem = lesson::readFailureReason(read)};
    return {.bytes = std::move(read.bytes), .problem = {}};
}

FileText ClassFiles::text(const QFileInfo& file, lesson::FileKind kind)
{
    const QString path = file.absoluteFilePath();
    const qint64 size = file.size();
    const QDateTime modified = file.lastModified();
    const auto seen = m_seen.constFind(path);
    if (seen != m_seen.constEnd() && seen->size == size && seen->modified == modified && modified.isValid())
        return seen->text;
    FileText text = m_read(path, kind);
    // A refusal may pass (a share back, a right given): asked again at the next re-read.
    if (text.bytes)
        m_seen.insert(path, {.size = size, .modified = modified, .text = text});
    else
        m_seen.remove(path);
    return text;
}

} // namespace classview
