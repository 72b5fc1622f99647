// The task clock: one step per 100 ms tick, the hint after the hint time, the solution at
// the time-out.
#include "tasks/TasksWindow.h"

#include "lesson/Numbers.h"
#include "lesson/TaskTimes.h"

using namespace lesson;

void TasksWindow::Set_Task_Clock(TaskClockPart part)
{
    // Both parts read the selected task's times, but only the named part is reset. A hint-time
    // refresh on each tick therefore never restarts the allowance.
    const TaskTimes times(m_data, selectedTask());
    if (part == TaskClockPart::Allowance)
        m_state.remainingTenths = times.startTenths();
    else if (part == TaskClockPart::HintTime)
        m_state.hintTime = times.hintTime();
}

void TasksWindow::Timer_n_Timer()
{
    const int n = selectedTask();
    // Nothing ticks while no task is chosen or once a solution is shown.
    if (n < 1 || !Text_Un[3]->text().isEmpty())
        return;
    // A read-only answer box means the time is out. The clock is cleared, the hint is shown, and
    // Show_Solution then passes its read-only check.
    if (Text_Un[0]->isReadOnly()) {
        m_state.remainingTenths = 0;
        Chasownik_Label0->setCaption(QString());
        Show_Hint();
        Show_Solution();
        return;
    }
    if (m_state.remainingTenths > 0) {
        --m_state.remainingTenths;
        // Tenths are shown as whole seconds: 95 tenths reads 9.
        Chasownik_Label0->setCaption(plainInteger(m_state.remainingTenths / 10));
        Set_Task_Clock(TaskClockPart::HintTime);
        if (m_switches.on(Switch::Hints) && TaskTimes(m_data, n).hintDue(m_state.remainingTenths)) {
            Show_Hint();
            endHintTime(m_data, n);
        }
    } else {
        Task_Time_Out();
    }
}

void TasksWindow::Show_Hint()
{
    // A hint already shown is not replaced.
    if (!Text_Un[4]->text().isEmpty())
        return;
    const ReadOnlyRows<TaskTextRow> texts(m_data.Uslowie_L(selectedTask()));
    const TaskTextRow hintRow = m_switches.on(Switch::ScrambledTexts) ? TaskTextRow::ScrambledHint : TaskTextRow::Hint;
    Text_Un[4]->setText(QStringLiteral("Имате достъп до допълнително упътване за въпроса\r\n\r\n") +
                        Fn_Decrypt(texts.row(hintRow)));
}

void TasksWindow::Show_Solution()
{
    if (!Text_Un[0]->isReadOnly())
        return;
    const int n = selectedTask();
    // The solution runs from the task's first solution row to the last row of its text list.
    const std::int64_t first = readInteger(m_data.Redowe_L(RedoweList::FirstSolutionRow).row(n));
    Text_Un[3]->setText(taskText(n, first, m_data.Uslowie_L(n).count() - 1));
    m_state.pictureSource = SpiList::Solutions;
    Show_Task_Picture(n);
}

void TasksWindow::Task_Time_Out()
{
    Text_Un[0]->setReadOnly(true);
    const int n = selectedTask();
    endTaskTime(m_data, n);
    // Without the all-solutions switch, only task 1 shows its solution at time-out.
    if (!m_switches.on(Switch::AllSolutions) && n > 1)
        Text_Un[3]->setText(QStringLiteral("Нямате достъп за раглеждане на решението!"));
    else
        Show_Solution();
}
