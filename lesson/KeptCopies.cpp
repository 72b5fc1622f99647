/*
 * Saves a file and, when that save fails, keeps the bytes in a subfolder of the copies folder that
 * belongs to one lesson folder, to be moved back into that lesson folder on a later start. All
 * functions share the two file-scope strings set by setKeptCopiesFolder, so it must run first.
 * While the copies folder is empty, keepCopy and keptCopies do nothing.
 */
#include "lesson/KeptCopies.h"

#include "files/ReadFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace lesson {
namespace {

QString keptFolder;
QString lessonFolder;

// One folder of copies for each lesson folder, named by its path: two class folders' files
// never mix.
QString copies()
{
    // The subfolder is named by the first 16 hex digits of the SHA-1 of the lesson folder's path
    // in UTF-8. setKeptCopiesFolder makes that path absolute, so a relative and an absolute
    // spelling of one folder share a subfolder.
    const QByteArray key = QCryptographicHash::hash(lessonFolder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(keptFolder).filePath(QString::fromLatin1(key));
}

} // namespace

void setKeptCopiesFolder(const QString& copiesFolder, const QString& lessonFolderHere)
{
    keptFolder = copiesFolder;
    lessonFolder = QDir(lessonFolderHere).absolutePath();
}

SaveOrKeep saveOrKeep(const QString& path, const QByteArray& bytes)
{
    const SaveResult saved = saveFile(path, bytes);
    return {saved, saved.ok() ? QString() : keepCopy(path, bytes)};
}

QString keepCopy(const QString& path, const QByteArray& bytes)
{
    if (keptFolder.isEmpty())
        return {};
    // Only the file name of path is kept, so a later copy of the same name replaces the earlier
    // one. The subfolder is created on demand.
    const QString kept = QDir(copies()).filePath(QFileInfo(path).fileName());
    if (!QDir().mkpath(copies()) || !saveFile(kept, bytes).ok())
        return {};
    return QDir::toNativeSeparators(kept);
}

QString keptCopyNotice(const QString& what, const QString& keptAt)
{
    return QStringLiteral("\r\n%1 на този компютър във файла \"%2\". При следващото пускане на урока в тази папка "
                          "ще ви бъде предложено да го пренесете в нея.")
        .arg(what, keptAt);
}

QStringList keptCopies()
{
    if (keptFolder.isEmpty())
        return {};
    return QDir(copies()).entryList(QDir::Files, QDir::Name);
}

QStringList bringKeptCopies()
{
    QStringList failed;
    const QDir kept(copies());
    for (const QString& name : keptCopies()) {
        // The largest file the lesson writes is its summary.
        const ReadResult copy = readFile(kept.filePath(name), kExitSummaryFile);
        // A copy is removed only after it was saved in the lesson folder; otherwise it stays and
        // its name is returned.
        if (copy.ok() && saveFile(QDir(lessonFolder).filePath(name), copy.bytes).ok())
            QFile::remove(kept.filePath(name));
        else
            failed.append(name);
    }
    QDir().rmdir(kept.path()); // only when empty
    return failed;
}

} // namespace lesson
