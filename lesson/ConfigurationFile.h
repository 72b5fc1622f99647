#pragma once

#include <QByteArray>
#include <QString>

// The configuration reader's one look at the disk, in ConfigurationFile_posix.cpp and
// ConfigurationFile_windows.cpp.
namespace lesson {

// What stands at the configuration file's name: the file's bytes, or the message that tells
// why there are none.
struct ConfigurationFile {
    int message = 0;
    QByteArray bytes;
};

// The one place that tells "no file of that name" (message 1: nothing there, or a folder) from
// "a file the lesson cannot use" (message 3). The name is opened once, without waiting, and what
// was opened is checked through that handle: a FIFO, a pipe or a device put in the file's place,
// even between a check and a read, can never stall the start-up. A read-only file of the user's
// own is made writable again (a teacher's copy taken from a CD or a read-only share).
ConfigurationFile readConfigurationFile(const QString& path);

} // namespace lesson
