#include "launcher/LessonStart.h"

#include "files/SaveFile.h"
#include "launcher/UserFolders.h"
#include "lesson/ConfigFormat.h"
#include "lesson/Configuration.h"
#include "lesson/LessonData.h"
#include "lesson/LessonFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

namespace launcher {
namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

QString configurationName() { return QString::fromLatin1(lesson::kLessonIdentifier) + QStringLiteral(".LCF"); }

// Asks the lesson's own configuration reader what it would tell the student.
class ReaderMessage final : public lesson::ConfigurationHost {
public:
    void showMessage(int code) override { message = code; }
    void setAllTasksCaption(const QString&) override {}
    int message = 0;
};

// A configuration to copy (the template, the class's); no bytes when it is missing or not one
// the lesson reads, so that the lesson's own message tells what is missing.
struct ConfigurationFile {
    QByteArray bytes;
    QString fault; // why a file that is there cannot be used; empty when it can or is missing
};

ConfigurationFile readConfiguration(const QString& path)
{
    if (path.isEmpty())
        return {};
    const lesson::ReadResult file = lesson::readFile(path, lesson::lcf::kFileKind);
    if (file.kind == lesson::ReadResult::Kind::Missing)
        return {};
    const QString fault = file.ok() ? lesson::configurationFault(file.bytes) : lesson::readFailureReason(file);
    return fault.isEmpty() ? ConfigurationFile{.bytes = file.bytes, .fault = {}} : ConfigurationFile{.bytes = {}, .fault = fault};
}

// Why the lesson cannot work in the place, as the start of a sentence; empty when it can. A
// folder that holds the lesson's configuration afterwards, or takes a new file, can.
QString problemWith(const Place& place, const QByteArray& classBytes, const QByteArray& templateBytes)
{
    if (place.folder.isEmpty())
        return QStringLiteral("домашната ви папка не е известна");
    const QString& folder = place.folder;
    const QString parent = QFileInfo(folder).absolutePath();
    if (place.temporary && !makePrivateFolder(parent))
        return QStringLiteral("временната папка „%1“ не може да бъде създадена само за вас").arg(shown(parent));
    // Never made here: a documents folder that is missing may be a share not mounted yet.
    if (!QFileInfo(parent).isDir()) {
        // A share whose server is away is not a folder that is missing: the system's own code tells.
        const lesson::ReadResult look = lesson::readFile(parent, lesson::kSettingsFile);
        if (look.kind == lesson::ReadResult::Kind::Unreadable)
            return QStringLiteral("папката „%1“ не може да бъде отворена: %2").arg(shown(parent), lesson::readFailureReason(look));
        return QStringLiteral("папката „%1“ не съществува").arg(shown(parent));
    }

    const QFileInfo info(folder);
    if (info.isSymLink() && !info.isDir())
        return QStringLiteral("на мястото на папката „%1“ има връзка, която не води до папка").arg(shown(folder));
    if (info.exists() && !info.isDir())
        return QStringLiteral("на мястото на папката „%1“ има файл със същото име").arg(shown(folder));
    // A folder another start (a double click) has just made is the folder.
    if (!info.exists() && !QDir(parent).mkdir(info.fileName()) && !QFileInfo(folder).isDir())
        return QStringLiteral("папката „%1“ не може да бъде създадена").arg(shown(folder));

    QByteArray configuration = classBytes;
    if (configuration.isEmpty() && needsTemplate(folder))
        configuration = templateBytes;
    if (!configuration.isEmpty()) {
        const lesson::SaveResult saved = lesson::saveFile(QDir(folder).filePath(configurationName()), configuration);
        if (!saved.ok())
            return QStringLiteral("в папката „%1“ не може да бъде записан файлът %2: %3")
                .arg(shown(folder), configurationName(), lesson::saveFailureReason(saved.error));
        return {};
    }
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".lesson-player-XXXXXX")));
    if (!probe.open())
        return QStringLiteral("в папката „%1“ не може да се записва").arg(shown(folder));
    return {};
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace

QList<Place> lessonPlaces()
{
    QList<Place> places{{.folder = lesson::lessonFolder()}};
    const QString home = lesson::homeFolder();
    if (!home.isEmpty()) {
        const QString inHome = QDir(home).filePath(lesson::lessonFolderName());
        if (inHome != places.first().folder)
            places.append({.folder = inHome});
    }
    places.append({.folder = QDir(privateTemporaryFolder()).filePath(lesson::lessonFolderName()), .temporary = true});
    return places;
}

Place studentPlace(const QString& classFolder, const QString& studentFolder)
{
    return {.folder = studentFolder, .classConfiguration = QDir(classFolder).filePath(configurationName())};
}

bool needsTemplate(const QString& folder)
{
    lesson::LessonData data;
    ReaderMessage reader;
    lesson::Load_Configuration(data, reader, folder);
    if (reader.message == lesson::kUnusableConfigurationMessage)
        return true;
    // "No configuration" is also another lesson's file or a folder of that name: only when
    // nothing is there (or a link to nothing) does the template go in.
    return reader.message == lesson::kNoConfigurationMessage
           && !QFileInfo::exists(QDir(folder).filePath(configurationName()));
}

Preparation prepareLessonFolder(const QList<Place>& places, const QString& templatePath)
{
    const QByteArray templateBytes = readConfiguration(templatePath).bytes;
    QStringList problems;
    for (const Place& place : places) {
        const ConfigurationFile teachers = readConfiguration(place.classConfiguration);
        const QString problem = problemWith(place, teachers.bytes, templateBytes);
        if (!problem.isEmpty()) {
            problems.append(problem);
            continue;
        }
        if (problems.isEmpty() && !teachers.fault.isEmpty())
            return {place.folder,
                    QStringLiteral("Файлът на учителя „%1“ не може да бъде използван (%2), затова урокът започва с "
                                   "настройките, с които е инсталиран.")
                        .arg(shown(place.classConfiguration), teachers.fault)};
        if (problems.isEmpty())
            return {place.folder, {}};
        const QString where = place.temporary ? QStringLiteral("във временната папка") : QStringLiteral("в папката");
        return {place.folder, capitalized(problems.first())
                                  + QStringLiteral(", затова урокът започва %1 „%2“ и работата ви ще се записва там.")
                                        .arg(where, shown(place.folder))};
    }
    return {{},
            QStringLiteral("Урокът не може да започне, защото не може да записва в никоя папка: %1.")
                .arg(problems.join(QStringLiteral("; ")))};
}

} // namespace launcher
