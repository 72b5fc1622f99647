#include "lesson/ClassFolder.h"

#include "files/ReadFile.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryFile>

namespace lesson {

QString machineSettingsFile()
{
    const QString forTests = qEnvironmentVariable("LESSON_PLAYER_MACHINE_SETTINGS");
    return forTests.isEmpty() ? systemMachineSettingsFile() : forTests;
}

QString classFolder()
{
    // Read carefully first (a FIFO or a huge file in its place must not hold the start), then
    // parsed from a private copy by Qt's own INI reader.
    const ReadResult file = readFile(machineSettingsFile(), kSettingsFile);
    QTemporaryFile copy;
    if (!file.ok() || !copy.open() || copy.write(file.bytes) != file.bytes.size() || !copy.flush())
        return {};
    const QSettings settings(copy.fileName(), QSettings::IniFormat);
    return settings.value(QStringLiteral("class/folder")).toString().trimmed();
}

CheckSetting checkSetting()
{
    const QSettings settings(machineSettingsFile(), QSettings::IniFormat);
    return {.students = settings.value(QStringLiteral("check/students")).toString().trimmed().compare(u"yes", Qt::CaseInsensitive) == 0,
            .compiler = settings.value(QStringLiteral("check/compiler")).toString().trimmed()};
}

QString studentFolderName(int number, const QString& name)
{
    if (number < 1 || number > 99)
        return {};
    QString safe;
    for (const QChar c : name.normalized(QString::NormalizationForm_C)) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            safe.append(QLatin1Char(' '));
        else
            safe.append(c);
    }
    safe = safe.simplified();
    while (safe.endsWith(QLatin1Char('.')) || safe.endsWith(QLatin1Char(' ')))
        safe.chop(1);
    if (safe.isEmpty())
        return {};
    // The number first, so the name is never one that Windows reserves (CON, NUL, COM1…).
    return QStringLiteral("%1 %2").arg(number, 2, 10, QLatin1Char('0')).arg(safe);
}

QString studentFolder(const QString& classFolder, const QString& folderName)
{
    const QDir folder(classFolder);
    for (const QString& existing : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (existing.compare(folderName, Qt::CaseInsensitive) == 0)
            return folder.filePath(existing);
    }
    return folder.filePath(folderName);
}

} // namespace lesson
