/*
 * Checks the class folder setting and a student's folder before the lesson goes in. Each check
 * returns one sentence for the user, empty when the lesson may go on.
 */
#include "launcher/StudentFolderEntry.h"

#include "permissions/ClassFolderPermissions.h"

#include <QDir>
#include <QFileInfo>

namespace launcher {
namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

QString classFolderFault(const QString& classFolder)
{
    // A relative one would be taken from wherever each student's session happens to start.
    if (QDir::isRelativePath(classFolder))
        return QStringLiteral("Папката на класа „%1“ в настройката на компютъра не е пълен път и всеки ученик би "
                              "работил в различна папка, затова урокът не започва: учителят трябва да я зададе с пълния ѝ път.")
            .arg(shown(classFolder));
    // Any absolute path passes.
    return {};
}

QString enterStudentFolder(const QString& classFolder, const QString& studentFolder)
{
    const QFileInfo info(studentFolder);
    const QString trap = QStringLiteral("Папката „%1“ не е истинска папка в папката на класа, а връзка към друго място, "
                                        "затова урокът не влиза в нея: кажете на учителя.")
                             .arg(shown(studentFolder));
    // A link or junction is refused even when it leads back into the class folder.
    if (info.isSymLink() || info.isJunction())
        return trap;
    // A student folder that does not exist yet passes without further checks.
    if (!info.exists())
        return {};
    // The real location's parent must be the class folder's real path. For example,
    // /school/7a/ivan with class folder /school/7a passes, while a folder whose resolved path lies
    // elsewhere is refused.
    if (QFileInfo(info.canonicalFilePath()).path() != QFileInfo(classFolder).canonicalFilePath())
        return trap;
    // makeStudentFolderPrivate returns a non-empty description when it cannot restrict the folder.
    const QString notPrivate = permissions::makeStudentFolderPrivate(studentFolder);
    if (!notPrivate.isEmpty())
        return QStringLiteral("Папката %1, затова урокът не влиза в нея: кажете на учителя.").arg(notPrivate);
    return {};
}

} // namespace launcher
