// Choosing a term or a task, the two questions around a task change, listing every task and
// opening the task-level lists.
#include "tasks/TasksWindow.h"

#include "lesson/Numbers.h"
#include "lesson/TaskTimes.h"

#include <QAction>

using namespace lesson;

void TasksWindow::List_Un_Click(int index)
{
    if (index == 0) {
        m_data.lessonState().setRow(StateRow::LastTerm, plainInteger(List_Un0->selectedIndex()));
        const QString chosen = List_Un0->selectedText();
        const TextList& terms = m_data.glos_All(0);
        // Every equal row is visited: with two equal terms the later one wins.
        for (int i = 0; i < terms.count(); ++i) {
            if (terms.row(i) == chosen) {
                Text_Un[1]->setText(m_data.Glos.text(i));
                m_state.lastTermIndex = std::uint8_t(i);
            }
        }
        m_state.pictureSource = SpiList::Terms;
        Show_Task_Picture(m_state.lastTermIndex);
        return;
    }
    if (index != 1)
        return;

    const int p = List_Un1->selectedIndex();
    int r = 1;
    if (p + 1 != m_state.currentTask)
        r = Confirm_Task_Change();
    if (r < 1) {
        List_Un1->setSelectedIndex(0);
        m_state.currentTask = 1;
        m_data.lessonState().setRow(StateRow::LastTask, QStringLiteral("1"));
    }
    const int q = List_Un1->selectedIndex();
    // Never made read-only here: a timed-out task has allowance 0 and the clock locks its box.
    if (TaskTimes(m_data, q + 1).allowance() > 0)
        Text_Un[0]->setReadOnly(false);
    Present_Task();
}

int TasksWindow::Confirm_Task_Change()
{
    Timer_n.setEnabled(false);
    int result = 1;
    if (Greska_Otgowor2(2) != u"Yes") {
        const int k = m_state.currentTask < 1 ? 0 : m_state.currentTask - 1;
        // Presents the current task again, with its answer and its running clock.
        List_Un1->setSelectedIndex(k);
        result = k;
    }
    Timer_n.setEnabled(true);
    return result;
}

void TasksWindow::Present_Task()
{
    const int n = selectedTask();
    const double difficulty = TaskTimes(m_data, n).difficulty();
    if (m_switches.on(Switch::RaisedDifficultyQuestion) && difficulty > 1) {
        // No steps while the question is open: they would spend the task being left's time
        // against the task being chosen.
        const bool clockRunning = Timer_n.isEnabled();
        Timer_n.setEnabled(false);
        const QString answer = Greska_Otgowor2(3);
        Timer_n.setEnabled(clockRunning);
        if (answer != u"Yes") {
            List_Un1->setSelectedIndex(m_state.currentTask - 1);
            return;
        }
    }
    m_data.List_Un(UnList::Answers).setRow(m_state.currentTask, Text_Un[0]->text());
    if (readNumber(m_data.lessonState().row(StateRow::LastTask)) != n) {
        Chasownik_Label0->setCaption(QString());
        Set_Task_Clock(TaskClockPart::Allowance);
    }
    if (n != m_state.currentTask)
        cancelCheck();
    m_state.currentTask = toInt16(n);
    m_data.lessonState().setRow(StateRow::LastTask, plainInteger(n));
    for (int i = 2; i <= 4; ++i)
        Text_Un[i]->setText(QString());
    m_state.pictureSource = SpiList::Conditions;
    Show_Task_Picture(n);

    const std::int64_t first = readInteger(m_data.Redowe_L(RedoweList::FirstConditionRow).row(n));
    const std::int64_t last = readInteger(m_data.Redowe_L(RedoweList::FirstSolutionRow).row(n)) - 1;
    Text_Un[2]->setText(taskText(n, first, last));
    Text_Un[0]->setText(m_data.List_Un(UnList::Answers).row(n));
}

void TasksWindow::mnu_All_zadachi_Click()
{
    const int p = List_Un1->selectedIndex();
    fillTaskList(m_data, m_data.Uslowie_L(UslowieList::Labels).count() - 1);
    List_Un1->setSelectedIndex(p);
    mnu_All_zadachi->setEnabled(false);
    setMenuCaption(mnu_All_zadachi, QStringLiteral("+0 задачи"));
}

void TasksWindow::mnu_Tip_Wid_Click()
{
    QStringList byLevel, byKind;
    const QString forTask = QStringLiteral(" за задача ");
    for (int i = 1; i <= List_Un1->count(); ++i) {
        byLevel.append(QStringLiteral("Сложност ") + m_data.Wremena(WremenaList::Difficulties).row(i) + forTask
                       + plainInteger(i));
        byKind.append(m_data.Wremena(WremenaList::Kinds).row(i) + forTask + plainInteger(i));
    }
    // Each list told once, not once a row: at thousands of tasks the views would redo every row each time.
    m_data.Wremena(WremenaList::ByDifficulty).clear();
    m_data.Wremena(WremenaList::ByDifficulty).append(byLevel);
    m_data.Wremena(WremenaList::ByKind).clear();
    m_data.Wremena(WremenaList::ByKind).append(byKind);
    emit levelsWanted();
}

void TasksWindow::chooseTask(int r) { List_Un1->setSelectedIndex(r); }
