#pragma once

#include <QByteArray>
#include <QString>

// The configuration reader's one look at the disk, in ConfigurationFile_posix.cpp and
// ConfigurationFile_windows.cpp.
namespace lesson {

// What stands at a configuration file's name. The name is opened once, without blocking, and
// what was opened is checked through the descriptor: a FIFO or a device put in the file's
// place, even between a check and a read, never stalls the reader, and a huge file is never
// read.
struct ConfigurationFile {
    enum class Kind { Read, Missing, Folder, NotAFile, WrongSize, Unreadable };
    Kind kind = Kind::Missing;
    int error = 0;    // the errno (Windows: the system error) of a failed open or read
    qint64 size = 0;  // the size of a plain file, as it is on the disk
    QByteArray bytes{}; // Read: the file, and one byte more when it grew while being read
};

// The lesson makes its teacher's read-only copy (from a CD, a read-only share) an ordinary
// file again; the settings window only reads.
enum class OwnReadOnlyCopy { Keep, MakeWritable };

ConfigurationFile readConfigurationFile(const QString& path, OwnReadOnlyCopy readOnlyCopy);

} // namespace lesson
