/*
 * Previews how the lesson would take a configuration, without running it. The constructor loads
 * the lesson content once and records fixed facts: its identifier, its task and point counts, and
 * whether its task texts are stored scrambled. preview applies the encoded configuration to a copy
 * of that data through a host that records the reader's message and caption. It then reads back
 * whether the file would be rejected, the task list, the window caption, the hint switch, and each
 * task's and point's times.
 */
#include "settings/LessonPreview.h"

#include "lesson/Caption.h"
#include "lesson/Configuration.h"
#include "lesson/ContentLoader.h"
#include "lesson/Numbers.h"
#include "lesson/Scrambler.h"
#include "lesson/TaskTimes.h"
#include "lesson/Timing.h"

namespace settings {
namespace {

using namespace lesson;

// Kept as the caption when the configuration does not set one.
const QString kAllTasksDesignCaption = QStringLiteral("Допълнително");

// Collects what the reader tells the windows.
class PreviewHost : public ConfigurationHost {
public:
    // 0 means no message; when several come, the last code wins.
    int message = 0;
    QString allTasksCaption = kAllTasksDesignCaption;
    void showMessage(int code) override { message = code; }
    void setAllTasksCaption(const QString& caption) override { allTasksCaption = caption; }
};

// Stored task texts carry the plain hint in row 0 and the scrambled one in row 1.
bool storedScrambled(const LessonData& data)
{
    // Checks task 1 only. True only when its row 0 is not empty and unscrambling row 1 gives row 0
    // exactly, so an empty row 0 counts as plain text.
    const TextList& task = data.Uslowie_L(1);
    return !task.row(0).isEmpty() && scrambling::unscramble(task.row(1)) == task.row(0);
}

} // namespace

// Both counts subtract one, so a labels list of 6 rows gives 5 tasks; tasks and points are then
// numbered from 1 up to these counts.
LessonPreview::LessonPreview()
{
    loadContent(m_lesson);
    m_facts.identifier = m_lesson.identifier();
    m_facts.tasks = m_lesson.Uslowie_L(UslowieList::Labels).count() - 1;
    m_facts.points = m_lesson.Plan_Lekto(0).count() - 1;
    m_facts.textsScrambled = storedScrambled(m_lesson);
}

QString LessonPreview::taskLabel(int n) const { return m_lesson.Uslowie_L(UslowieList::Labels).row(n); }

QString LessonPreview::taskKind(int n) const { return m_lesson.Wremena(WremenaList::Kinds).row(n); }

// The first condition row is stored as text, read as a number and rounded half to even: "2.5"
// gives row 2 and "3.5" gives row 4. Gives an empty string when task n does not exist.
QString LessonPreview::conditionFirstLine(int n) const
{
    if (!m_lesson.Uslowie_L.exists(n))
        return QString();
    const double first = readNumber(m_lesson.Redowe_L(RedoweList::FirstConditionRow).row(n));
    const QString stored = m_lesson.Uslowie_L(n).row(int(roundHalfEven(first)));
    return m_facts.textsScrambled ? scrambling::unscramble(stored) : stored;
}

QString LessonPreview::pointTitle(int d) const { return m_lesson.Plan_Lekto(0).row(d).mid(4); }

int LessonPreview::pointLength(int d) const { return int(m_lesson.Podtochki.text(d).size()); }

// Works on a copy of the loaded data, so previews never change m_lesson and each one starts from
// the same content.
LessonPreviewResult LessonPreview::preview(const ConfigDescription& description) const
{
    LessonPreviewResult result;
    LessonData data = m_lesson;
    PreviewHost host;
    Apply_Configuration_File(data, host, encodeConfiguration(description));
    if (host.message == kNoConfigurationMessage)
        result.rejection = QStringLiteral("Урокът няма да приеме файла: идентификаторът не е „%1“.").arg(m_facts.identifier);
    else if (host.message != 0)
        result.rejection = QStringLiteral("Урокът няма да приеме файла (съобщение %1).").arg(host.message);

    result.taskList = data.List_Un(UnList::Tasks).rows();
    result.allTasksCaption = host.allTasksCaption;
    const ReadOnlyRows<InformationRow> information = std::as_const(data).information();
    result.caption = lessonWindowCaption(data.Plan_Lekto(0).row(0), information.row(InformationRow::Version),
                                         information.row(InformationRow::Edition));
    result.hintsOffered = data.lessonSwitches().on(Switch::Hints);

    // The loop runs over the tasks of the loaded lesson, not of the configured copy. A task
    // numbered above kept is marked as left out but still gets its times.
    const int kept = data.Uslowie_L(UslowieList::Labels).count() - 1;
    for (int n = 1; n <= m_facts.tasks; ++n) {
        TaskPreview task;
        task.inLesson = n <= kept;
        const TaskTimes times(data, n);
        task.difficulty = times.difficulty();
        // Times are held in tenths of a second: 125 gives 12.5 seconds. hintSeconds keeps its
        // default when the task has no hint step.
        task.allowanceSeconds = double(times.startTenths()) / 10;
        if (const auto step = times.hintStep())
            task.hintSeconds = double(*step) / 10;
        result.tasks.append(task);
    }
    for (int d = 1; d <= m_facts.points; ++d)
        result.viewingSeconds.append(timing::viewingSeconds(data.Wremena(WremenaList::ViewingTimes).row(d)));
    return result;
}

} // namespace settings
