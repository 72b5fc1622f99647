#include "launcher/UserFolders.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace launcher {

void setHomeWhenUnset()
{
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir
        && found->pw_dir[0] == '/')
        qputenv("HOME", found->pw_dir);
}

QString privateTemporaryFolder()
{
    // Qt gives no temporary folder when TMPDIR names a missing one: never a folder relative to
    // wherever the launcher was started.
    QString temporary = QDir::tempPath();
    if (!QDir::isAbsolutePath(temporary))
        temporary = QStringLiteral("/tmp");
    return QDir(temporary).filePath(QStringLiteral("lesson-player-%1").arg(::getuid()));
}

bool makePrivateFolder(const QString& folder)
{
    // The temporary folder is shared: a name made there by someone else, or a link, is refused.
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::getuid()
           && (status.st_mode & 077) == 0;
}

} // namespace launcher
