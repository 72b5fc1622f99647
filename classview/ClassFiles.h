#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// The files of a class folder as the class view reads them: each through the one careful read,
// with a limit for its kind, and read again only when its size or modification time changed,
// as a re-read every few seconds on a network folder would otherwise move every file again.
namespace classview {

// A file read, or why it was not: a reason to follow "…: ", in Bulgarian.
struct FileText {
    std::optional<QByteArray> bytes;
    QString problem;
};

// An answer is a few lines; the exit summary lists every task's answer.
inline constexpr qint64 kAnswerLimit = qint64(1) << 20;
inline constexpr qint64 kSummaryLimit = qint64(4) << 20;

using ReadFunction = std::function<FileText(const QString& path, qint64 limit)>;

// Only a regular file, never more than limit bytes, never a text with NUL bytes.
FileText readCarefully(const QString& path, qint64 limit);

class ClassFiles {
public:
    // read: the tests' seam, e.g. a read that blocks as a frozen server does.
    explicit ClassFiles(ReadFunction read = readCarefully) : m_read(std::move(read)) {}

    FileText text(const QFileInfo& file, qint64 limit);

private:
    struct Seen {
        qint64 size = 0;
        QDateTime modified;
        FileText text;
    };
    ReadFunction m_read;
    QHash<QString, Seen> m_seen;
};

} // namespace classview
