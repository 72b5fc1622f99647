#include "checker/CompilerSearch.h"

namespace checker {

QStringList compilerCandidates(const QString& /*configured: a Windows setting*/, const QProcessEnvironment& environment)
{
    return onPath(environment, {QStringLiteral("g++")}) + onPath(environment, {QStringLiteral("clang++")});
}

QStringList platformFlags()
{
    return {};
}

QString compilerInstallHint()
{
    return QStringLiteral("Инсталирайте компилатор на C++: sudo apt install g++");
}

} // namespace checker
