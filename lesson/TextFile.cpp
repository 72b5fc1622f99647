#include "lesson/TextFile.h"

#include "files/SaveFile.h"
#include "lesson/CodePage.h"

namespace lesson {

WriteResult writeTextFile(const QString& path, const QString& text)
{
    WriteResult result;
    result.replacedCharacters = Windows1251::unrepresentable(text);
    const SaveResult saved = saveFile(path, Windows1251::encode(text));
    result.ok = saved.ok();
    if (!result.ok)
        result.error = saveFailureReason(saved.error);
    return result;
}

} // namespace lesson
