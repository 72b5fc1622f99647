/*
 * Gives Windows its compiler candidates, flags and install hint: the machine setting first, then
 * the IDE places, then g++.exe on the PATH.
 */
#include "checker/CompilerSearch.h"

namespace checker {

QStringList compilerCandidates(const QString& configured, const QProcessEnvironment& environment)
{
    QStringList candidates;
    // The configured path comes first, so it wins over any IDE's compiler that is also installed.
    if (!configured.isEmpty())
        candidates << configured;
    return candidates + windowsCompilerPlaces(environment) + onPath(environment, {QStringLiteral("g++.exe")});
}

// Linked whole: the program runs from the check's folder, where MinGW's DLLs are not.
QStringList platformFlags()
{
    return {QStringLiteral("-static")};
}

QString compilerInstallHint()
{
    // This text is the message of the "Няма компилатор" verdict.
    return QStringLiteral("Инсталирайте среда за C++ с компилатор MinGW (Dev-C++, Code::Blocks с MinGW или MSYS2) "
                          "или посочете компилатора в настройките на компютъра, файла "
                          "%ProgramData%\\lesson-player\\lesson-player.conf, раздел [check]: "
                          "compiler=C:\\път\\до\\g++.exe");
}

} // namespace checker
