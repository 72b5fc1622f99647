// Saving the task and the answer to the task's answer file, and the way back to the lesson.
#include "tasks/TasksWindow.h"

#include "lesson/KeptCopies.h"
#include "lesson/Numbers.h"
#include "lesson/StudentFiles.h"
#include "lesson/TextFile.h"

using namespace lesson;

void TasksWindow::mnu_ZapReshen_Click(int index)
{
    Build_Answer_File_Name();
    // From the first save on the student may move between tasks.
    if (!List_Un1->isEnabled())
        List_Un1->setEnabled(true);
    Write_Answer_File(AnswerFileContent(index));
}

void TasksWindow::Build_Answer_File_Name()
{
    m_state.answerFileName = answerFileName(m_data.identifier(), selectedTask());
}

bool TasksWindow::Write_Answer_File(AnswerFileContent content)
{
    QString text;
    if (content == AnswerFileContent::ConditionAndAnswer)
        text = kAnswerFileCondition + QStringLiteral("\r\n") + Text_Un[2]->text() + kAnswerFileAnswer + QStringLiteral("\r\n");
    if (content == AnswerFileContent::ConditionAndAnswer || content == AnswerFileContent::AnswerOnly)
        text += Text_Un[0]->text();
    if (content == AnswerFileContent::AuthorsSolution)
        text += Text_Un[3]->text();

    // Written beside and renamed over the old file, so a failed save never loses it.
    const WriteResult result = writeTextFile(m_state.answerFileName, text);
    if (!result.ok) {
        const QString kept = result.keptAt.isEmpty()
                                 ? QString()
                                 : keptCopyNotice(QStringLiteral("За да не се загуби, отговорът е записан"), result.keptAt);
        tell(QStringLiteral("Отговорът не можа да бъде записан във файла \"%1\".\r\n"
                            "Причина: %2%3\r\n"
                            "Отговорът е запазен в програмата; опитайте записа отново.")
                 .arg(m_state.answerFileName, result.error, kept),
             true);
        return false;
    }
    if (!result.replacedCharacters.isEmpty())
        tell(QStringLiteral("Знаците \"%1\" не могат да бъдат записани в кодовата таблица Windows-1251.\r\n"
                            "Във файла \"%2\" те са записани като \"?\".")
                 .arg(result.replacedCharacters, m_state.answerFileName),
             false);
    showSavedSign(m_state.answerFileName);
    return true;
}

void TasksWindow::mnu_IzhodN_Click()
{
    const int p = List_Un1->selectedIndex();
    m_data.List_Un(UnList::Answers).setRow(p + 1, Text_Un[0]->text());
    // The zero-based position: the next presentation of the task restarts its clock.
    m_data.lessonState().setRow(StateRow::LastTask, plainInteger(p));
    Timer_n.setEnabled(false);
    cancelCheck();
    emit backToLesson();
    hide();
}
