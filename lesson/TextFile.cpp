#include "lesson/TextFile.h"

#include "lesson/CodePage.h"

#include <QSaveFile>

namespace lesson {

WriteResult writeTextFile(const QString& path, const QString& text)
{
    WriteResult result;
    result.replacedCharacters = Windows1251::unrepresentable(text);
    const QByteArray bytes = Windows1251::encode(text);
    QSaveFile file(path);
    // commit() does not notice a flush that the disk refused: check it first, so a cut-off
    // file never replaces the old one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace lesson
