#pragma once

#include "files/ReadFile.h"

#include "lesson/ConfigFormat.h"
#include "lesson/LessonData.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The lesson configuration file: a teacher's NAME.LCF in the working directory adapts the
// built-in tables to a class (switches, tasks offered, task times, viewing times, version).
namespace lesson {

// What the reader needs from the windows: the message catalogue and one menu caption.
class ConfigurationHost {
public:
    virtual ~ConfigurationHost() = default;
    virtual void showMessage(int code) = 0;                      // message 1 or 3 of the lesson window's catalogue
    virtual void setAllTasksCaption(const QString& caption) = 0; // the TasksWindow's mnu_All_zadachi
};

// The catalogue codes the reader uses.
inline constexpr int kNoConfigurationMessage = 1;       // no file (nothing, or a folder), or another lesson's
inline constexpr int kUnusableConfigurationMessage = 3; // a file that is not a configuration file

// Why these bytes cannot be used as a configuration file, or the empty text when they can:
// a length other than 600, a text length above 15 in any record, more tasks offered than a
// list holds. The reader rejects such a file before it touches a table. In Bulgarian.
QString configurationFault(const QByteArray& file);

// Why a file of this many bytes cannot be a configuration file, or the empty text.
QString configurationSizeFault(qint64 size);


// The text of a record, unscrambled with the key of lesson/ConfigFormat.h.
QString Decode_Record_Text(const lcf::ConfigRecord& configRecord);

// Copies record r (1..6) into the tables.
void Apply_Configuration_Record(LessonData& data, ConfigurationHost& host, const lcf::ConfigRecord& configRecord,
                                int r);

// Adapts the tables to a configuration file's bytes. A file the lesson cannot use (message 3) or
// another lesson's (message 1) is told through the host and leaves every table as it was, but
// for the identifier read, which the lesson shows.
void Apply_Configuration_File(LessonData& data, ConfigurationHost& host, const QByteArray& bytes);

// Reads the lesson's configuration file once, at start-up, and applies it. Every failure is
// told through the host and leaves every table as it was. directory empty = the current working
// directory.
void Load_Configuration(LessonData& data, ConfigurationHost& host, const QString& directory = QString());

} // namespace lesson
