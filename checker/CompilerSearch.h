#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Finding a C++ compiler on a school's computer. On Linux: g++ or clang++ on the PATH. On Windows:
// the machine setting "[check] compiler=", else the places where the MinGW-based IDEs that schools
// install keep theirs (windowsCompilerPlaces), else g++ on the PATH.
namespace checker {

// The compiler to use; empty when there is none. configured: the machine setting (Windows only).
QString findCompiler(const QString& configured,
                     const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// How every answer is compiled: C++17 with the warnings a student should see, and what this
// system's programs need besides.
QStringList compileFlags();
QStringList platformFlags();

// How to get one, in Bulgarian, for the verdict "Няма компилатор".
QString compilerInstallHint();

// The first of candidates that is a runnable file; empty when none is.
QString firstRunnable(const QStringList& candidates);

// The candidates in the order they are tried; the first that is a runnable file wins.
QStringList compilerCandidates(const QString& configured, const QProcessEnvironment& environment);

// The one list of the IDEs' compilers on Windows (docs/checking.md lists it for the teacher).
QStringList windowsCompilerPlaces(const QProcessEnvironment& environment);

// Each folder of environment's PATH joined with each name.
QStringList onPath(const QProcessEnvironment& environment, const QStringList& names);

} // namespace checker
