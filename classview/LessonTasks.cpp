#include "classview/LessonTasks.h"

#include "lesson/ContentLoader.h"
#include "lesson/Numbers.h"

namespace classview {
namespace {

using lesson::RedoweList;

// The content is packed scrambled whatever the class's configuration says (tools/pack_tasks),
// and the teacher reads it plain.
constexpr bool kStoredScrambled = true;

} // namespace

LessonTasks::LessonTasks() { lesson::loadContent(m_data); }

int LessonTasks::count() const
{
    int tasks = 0;
    while (m_data.Uslowie_L.exists(tasks + 1) && m_data.Uslowie_L(tasks + 1).count() > 0)
        ++tasks;
    return tasks;
}

QString LessonTasks::condition(int task) const
{
    if (!m_data.Uslowie_L.exists(task) || task < 1 || m_data.Uslowie_L(task).count() == 0)
        return QString();
    const std::int64_t first = lesson::readInteger(m_data.Redowe_L(RedoweList::FirstConditionRow).row(task));
    const std::int64_t last = lesson::readInteger(m_data.Redowe_L(RedoweList::FirstSolutionRow).row(task)) - 1;
    QString text = lesson::taskText(m_data, task, first, last, kStoredScrambled);
    // Each row follows its own line end, and the condition is padded to its rows with empty ones.
    while (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    return text.mid(2);
}

bool LessonTasks::isAuthorsSolution(int task, const QString& saved) const
{
    if (!m_data.Uslowie_L.exists(task) || task < 1 || m_data.Uslowie_L(task).count() == 0 || saved.isEmpty())
        return false;
    const std::int64_t first = lesson::readInteger(m_data.Redowe_L(RedoweList::FirstSolutionRow).row(task));
    return saved == lesson::taskText(m_data, task, first, m_data.Uslowie_L(task).count() - 1, kStoredScrambled);
}

} // namespace classview
