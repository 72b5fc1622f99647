#pragma once

#include <QByteArray>
#include <QString>

// The one way the lesson and its tools read a file, beside the one way they save one
// (files/SaveFile.h). The platform's part is in ReadFile_posix.cpp and ReadFile_windows.cpp.
namespace lesson {

// What is read: how many bytes a file of its kind may hold at most, and whether it is text (a
// NUL byte then makes it no file of that kind).
struct FileKind {
    qint64 limit;
    bool text;
};
// A student's answer to one task; megabytes are no answer, whatever else they are.
inline constexpr FileKind kAnswerFile{qint64(1) << 20, true};
// The exit summary lists every task's answer.
inline constexpr FileKind kExitSummaryFile{qint64(4) << 20, true};
// A settings file of a few lines (the machine setting file, an INI).
inline constexpr FileKind kSettingsFile{qint64(64) << 10, true};
// A configuration description (docs): a few kilobytes of text.
inline constexpr FileKind kDescriptionFile{qint64(1) << 20, true};
// The lesson's configuration is a binary file of one fixed size: lesson/ConfigFormat.h names it.

// What stands at a name, read. The name is opened once, without blocking, and what was opened
// is checked through the descriptor (the handle): a FIFO or a device put in the file's place,
// even between a check and a read, never stalls the reader, and a file larger than its kind's
// limit is never read.
struct ReadResult {
    enum class Kind {
        Read,       // bytes holds the file
        Missing,    // nothing at the name (or a folder on the way is missing)
        Folder,     // a folder at the name
        NotAFile,   // a FIFO, a device, a socket
        TooLarge,   // beyond the kind's limit; size tells how large
        NotText,    // a text kind holding a NUL byte
        Unreadable, // the system refused (error): no right, a loop of links, a share away
    };
    Kind kind = Kind::Missing;
    int error = 0;      // the errno (Windows: GetLastError) of a failed open or read
    qint64 size = 0;    // the size of a plain file, as it is on the disk
    QByteArray bytes{}; // Read: the whole file

    bool ok() const { return kind == Kind::Read; }
};

// The lesson makes its teacher's read-only copy (from a CD, a read-only share) an ordinary
// file again; everyone else only reads.
enum class OwnReadOnlyCopy { Keep, MakeWritable };

ReadResult readFile(const QString& path, FileKind kind, OwnReadOnlyCopy readOnlyCopy = OwnReadOnlyCopy::Keep);

// Why the read gave no file, in plain Bulgarian, to follow "…: " (no capital, no full stop);
// empty for a file read.
QString readFailureReason(const ReadResult& result);

// Whether the system's error code (errno; GetLastError on Windows) says that the folder is on a
// computer that cannot be reached now (a share whose server or network is away), not that
// anything in it is missing or forbidden.
bool isUnreachable(int error);

} // namespace lesson

namespace lesson::detail {
// Shared by the platform files: whether bytes (got of them read) may take more of a file of
// kind, made larger when full and still within the limit and one byte more, so that a file
// that grew since its size was seen is seen as too large.
bool roomToRead(QByteArray* bytes, qsizetype got, FileKind kind);
// The whole file read (size as the disk told it), checked for its kind.
ReadResult checkedRead(FileKind kind, QByteArray bytes, qint64 size);
} // namespace lesson::detail
