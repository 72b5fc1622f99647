#pragma once

// What the tests of the tasks window share: a run opened at the tasks window, and the task
// texts as their author wrote them.
#include "TestSupport.h"

#include "app/LessonWindow.h"
#include "lesson/Numbers.h"
#include "lesson/TaskSource.h"
#include "tasks/TaskLevelsWindow.h"
#include "tasks/TasksWindow.h"

#include <QFile>
#include <QStringList>

// Starts the run and hands over to the tasks window as the lesson window's "Задачи/Речник"
// does, which presents task 1. The real 100 ms timer is stopped: tests take the clock's
// steps themselves.
inline TasksWindow& openTasks(LessonRun& run)
{
    run.start().mnu_Wyprosi_Click();
    TasksWindow& tasks = run.windows->tasksWindow();
    tasks.Timer_n.setEnabled(false);
    return tasks;
}

// Starts a run in which task n has a one-second allowance and switch 6 the given value, and
// presents task n (answering Yes to the questions on the way).
inline TasksWindow& presentShortTask(LessonRun& run, int task, int row6)
{
    lesson::ConfigDescription d = LessonRun::standardConfiguration();
    d.switches[6 - 1] = std::int16_t(row6);
    d.allowance[task - 1] = 1;
    run.writeConfiguration(d);
    TasksWindow& t = openTasks(run);
    run.answers.answer({true});
    t.List_Un1->setSelectedIndex(task - 1);
    return t;
}

// Task n as written in content/tasks/NN.txt.
inline lesson::TaskSource authoredTask(int n)
{
    QFile file(QStringLiteral(LESSON_SOURCE_DIR "/content/tasks/%1.txt").arg(n, 2, 10, QLatin1Char('0')));
    lesson::TaskSource task;
    QString error;
    if (file.open(QIODevice::ReadOnly))
        lesson::parseTaskSource(QString::fromUtf8(file.readAll()), &task, &error);
    return task;
}

// The condition box of task n: a line break before each of its nine rows.
inline QString authoredCondition(int n)
{
    QStringList rows = authoredTask(n).condition;
    while (rows.size() < lesson::kConditionRows)
        rows.append(QString());
    return QStringLiteral("\r\n") + rows.join(QStringLiteral("\r\n"));
}

// The solution box of task n: a line break before each solution row.
inline QString authoredSolution(int n)
{
    return QStringLiteral("\r\n") + authoredTask(n).solution.join(QStringLiteral("\r\n"));
}

// Takes clock steps until the task times out; returns how many were taken (at most limit).
inline int stepUntilTimedOut(TasksWindow& tasks, int limit)
{
    int steps = 0;
    while (!tasks.Text_Un[0]->isReadOnly() && steps < limit) {
        tasks.Timer_n_Timer();
        ++steps;
    }
    return steps;
}
