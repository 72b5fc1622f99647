#include "lesson/TextFile.h"

#include "files/SaveFile.h"
#include "lesson/CodePage.h"
#include "lesson/KeptCopies.h"

namespace lesson {

WriteResult writeTextFile(const QString& path, const QString& text)
{
    WriteResult result;
    result.replacedCharacters = Windows1251::unrepresentable(text);
    const SaveOrKeep saved = saveOrKeep(path, Windows1251::encode(text));
    result.ok = saved.saved.ok();
    if (!result.ok)
        result.error = saveFailureReason(saved.saved.error);
    result.keptAt = saved.keptAt;
    return result;
}

} // namespace lesson
