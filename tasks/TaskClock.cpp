// The task clock: one step per 100 ms tick, the hint after the hint time, the solution at
// the time-out.
#include "tasks/TasksWindow.h"

#include "app/Windows.h"
#include "lesson/Numbers.h"
#include "lesson/Timing.h"

using namespace lesson;
using timing::tenths;

double TasksWindow::difficultyFactor(int n) const
{
    return timing::difficultyFactor(readNumber(m_data.Wremena(WremenaList::Difficulties).row(n)));
}

void TasksWindow::Set_Task_Clock(TaskClockPart part)
{
    const int n = selectedTask();
    if (part == TaskClockPart::Allowance)
        m_state.remainingTenths = tenths(difficultyFactor(n) * readNumber(m_data.Wremena(WremenaList::Allowances).row(n)));
    else if (part == TaskClockPart::HintTime)
        m_state.hintTime = difficultyFactor(n) * readNumber(m_data.Wremena(WremenaList::HintTimes).row(n));
}

void TasksWindow::Timer_n_Timer()
{
    const int n = selectedTask();
    if (n < 1 || !Text_Un[3]->text().isEmpty())
        return;
    if (Text_Un[0]->isReadOnly()) {
        m_state.remainingTenths = 0;
        Chasownik_Label0->setCaption(QString());
        Show_Hint();
        Show_Solution();
        return;
    }
    if (m_state.remainingTenths > 0) {
        --m_state.remainingTenths;
        Chasownik_Label0->setCaption(plainInteger(m_state.remainingTenths / 10));
        Set_Task_Clock(TaskClockPart::HintTime);
        const double allowance = readNumber(m_data.Wremena(WremenaList::Allowances).row(n));
        if (Lookup_Setting(Switch::Hints) > 0 && timing::hintDue(allowance, m_state.remainingTenths, m_state.hintTime)) {
            Show_Hint();
            m_data.Wremena(WremenaList::HintTimes).setRow(n, QStringLiteral("0"));
        }
    } else {
        Task_Time_Out();
    }
}

void TasksWindow::Show_Hint()
{
    if (!Text_Un[4]->text().isEmpty())
        return;
    const int n = selectedTask();
    const TaskTextRow hintRow =
        Lookup_Setting(Switch::ScrambledTexts) > 0 ? TaskTextRow::ScrambledHint : TaskTextRow::Hint;
    Text_Un[4]->setText(QStringLiteral("Имате достъп до допълнително упътване за въпроса\r\n\r\n") +
                        Fn_Decrypt(m_data.Uslowie_L(n).row(hintRow)));
}

void TasksWindow::Show_Solution()
{
    if (!Text_Un[0]->isReadOnly())
        return;
    const int n = selectedTask();
    const std::int64_t first = readInteger(m_data.Redowe_L(RedoweList::FirstSolutionRow).row(n));
    Text_Un[3]->setText(taskText(n, first, m_data.Uslowie_L(n).count() - 1));
    m_state.pictureSource = SpiList::Solutions;
    Show_Task_Picture(n);
}

void TasksWindow::Task_Time_Out()
{
    Text_Un[0]->setReadOnly(true);
    const int n = selectedTask();
    m_data.Wremena(WremenaList::Allowances).setRow(n, QStringLiteral("0"));
    m_data.Wremena(WremenaList::HintTimes).setRow(n, QStringLiteral("0"));
    if (Lookup_Setting(Switch::AllSolutions) < 1 && n > 1)
        Text_Un[3]->setText(QStringLiteral("Нямате достъп за раглеждане на решението!"));
    else
        Show_Solution();
}
