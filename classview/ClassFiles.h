#pragma once

#include "files/ReadFile.h"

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

using ReadFunction = std::function<FileText(const QString& path, lesson::FileKind kind)>;

// The one careful read (files/ReadFile.h), its refusal worded for the row's note.
FileText readCarefully(const QString& path, lesson::FileKind kind);

class ClassFiles {
public:
    // read: the tests' seam, e.g. a read that blocks as a frozen server does.
    explicit ClassFiles(ReadFunction read = readCarefully) : m_read(std::move(read)) {}

    FileText text(const QFileInfo& file, lesson::FileKind kind);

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
