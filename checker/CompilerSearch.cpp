/*
 * Turns lists of candidate paths into one compiler and supplies the flags every compile uses. The
 * platform files decide which candidates are tried and in what order. windowsCompilerPlaces and
 * onPath only build path strings, and firstRunnable is the one place that looks at the disk.
 */
#include "checker/CompilerSearch.h"

#include <QDir>
#include <QFileInfo>

namespace checker {

QString findCompiler(const QString& configured, const QProcessEnvironment& environment)
{
    return firstRunnable(compilerCandidates(configured, environment));
}

QString firstRunnable(const QStringList& candidates)
{
    for (const QString& candidate : candidates) {
        const QFileInfo file(candidate);
        // isFile excludes a folder that merely has the execute bit, and cleanPath gives one
        // normalized form of the path.
        if (file.isFile() && file.isExecutable())
            return QDir::cleanPath(file.absoluteFilePath());
    }
    return QString();
}

QStringList compileFlags()
{
    return QStringList{QStringLiteral("-std=c++17"), QStringLiteral("-Wall"), QStringLiteral("-Wextra"),
                       QStringLiteral("-pipe")} +
           platformFlags();
}

QStringList windowsCompilerPlaces(const QProcessEnvironment& environment)
{
    // An unset SystemDrive falls back to "C:".
    const QString drive = environment.value(QStringLiteral("SystemDrive"), QStringLiteral("C:"));
    QStringList programFolders;
    for (const QString& name : {QStringLiteral("ProgramFiles"), QStringLiteral("ProgramFiles(x86)")}) {
        // Unset folder variables are skipped, so only the Program Files folders the machine has
        // are searched.
        if (const QString folder = environment.value(name); !folder.isEmpty())
            programFolders << QDir::fromNativeSeparators(folder);
    }
    // IDE installations, each under Program Files (both of them on 64-bit Windows).
    const QStringList inProgramFiles{
        QStringLiteral("Dev-Cpp/MinGW64/bin"),                 // Orwell Dev-C++
        QStringLiteral("Embarcadero/Dev-Cpp/TDM-GCC-64/bin"), // Embarcadero Dev-C++
        QStringLiteral("CodeBlocks/MinGW/bin"),                // Code::Blocks with MinGW
        QStringLiteral("mingw64/bin"),                         // WinLibs unpacked there
        QStringLiteral("mingw-w64/bin"),
    };
    // Compilers unpacked at the drive's root.
    const QStringList atRoot{
        QStringLiteral("msys64/ucrt64/bin"),                   // MSYS2
        QStringLiteral("msys64/mingw64/bin"),
        QStringLiteral("mingw64/bin"),                         // WinLibs
        QStringLiteral("winlibs/mingw64/bin"),
        QStringLiteral("TDM-GCC-64/bin"),
        QStringLiteral("MinGW/bin"),
    };
    QStringList places;
    // Program Files places come before those at the drive's root. With ProgramFiles set to
    // C:\Program Files, the first candidate is "C:/Program Files/Dev-Cpp/MinGW64/bin/g++.exe".
    for (const QString& programs : programFolders) {
        for (const QString& folder : inProgramFiles)
            places << programs + u'/' + folder + QStringLiteral("/g++.exe");
    }
    for (const QString& folder : atRoot)
        places << drive + u'/' + folder + QStringLiteral("/g++.exe");
    return places;
}

QStringList onPath(const QProcessEnvironment& environment, const QStringList& names)
{
    QStringList found;
    // listSeparator is ';' on Windows and ':' elsewhere, and empty entries are dropped. Every name
    // is tried in one folder before the next folder.
    for (const QString& folder : environment.value(QStringLiteral("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        for (const QString& name : names)
            found << QDir(folder).filePath(name);
    }
    return found;
}

} // namespace checker
