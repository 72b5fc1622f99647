#include "checker/CompilerSearch.h"

#include <QStandardPaths>

namespace checker {

QStringList compilerCandidates(const QString& /*configured: a Windows setting*/, const QProcessEnvironment& environment)
{
    return onPath(environment, {QStringLiteral("g++")}) + onPath(environment, {QStringLiteral("clang++")});
}

// gold links an answer in a third of the time of the default linker: half of what is left of a
// compile once the headers are precompiled (docs/checking.md).
QStringList platformFlags()
{
    static const bool gold = !QStandardPaths::findExecutable(QStringLiteral("ld.gold")).isEmpty();
    return gold ? QStringList{QStringLiteral("-fuse-ld=gold")} : QStringList();
}

QString compilerInstallHint()
{
    return QStringLiteral("Инсталирайте компилатор на C++: sudo apt install g++");
}

} // namespace checker
