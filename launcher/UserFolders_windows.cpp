#include "launcher/UserFolders.h"

#include <QDir>
#include <QFileInfo>

namespace launcher {

// Windows finds the profile folder without HOME.
void setHomeWhenUnset() {}

// The temporary folder is in the user's own profile.
QString privateTemporaryFolder() { return QDir(QDir::tempPath()).filePath(QStringLiteral("lesson-player")); }

bool makePrivateFolder(const QString& folder) { return QDir().mkpath(folder) && QFileInfo(folder).isDir(); }

} // namespace launcher
