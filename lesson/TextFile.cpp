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
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.error = file.errorString();
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace lesson
