#include "lesson/ClassFolder.h"

#include <QDir>

namespace lesson {

QString systemMachineSettingsFile()
{
    QString programData = qEnvironmentVariable("ProgramData");
    if (programData.isEmpty())
        programData = QStringLiteral("C:/ProgramData");
    return QDir(QDir::fromNativeSeparators(programData)).filePath(QStringLiteral("lesson-player/lesson-player.conf"));
}

} // namespace lesson
