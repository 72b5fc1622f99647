#pragma once

// What the tests of the tasks window share: a run opened at the tasks window, with tasks
// whose texts are written here.
#include "TestSupport.h"

#include "app/LessonWindow.h"
#include "lesson/Numbers.h"
#include "lesson/TaskSource.h"
#include "tasks/TaskLevelsWindow.h"
#include "tasks/TasksWindow.h"

#include <QPlainTextEdit>
#include <QStringList>

// Hand-written stand-ins for tasks 1..24, put into the tables before the start, so that the
// expected texts are written here and not read through the program's own task reader.
inline lesson::TaskSource fixtureTask(int n)
{
    lesson::TaskSource task;
    task.hint = QStringLiteral("Подсказка за задача %1.").arg(n);
    task.condition = {QStringLiteral("Задача %1: въведете a и b.").arg(n), QStringLiteral("Пример: %1 2").arg(n)};
    task.solution = {QStringLiteral("#include <iostream>"), QStringLiteral("int main() { return %1; }").arg(n)};
    return task;
}

// What the boxes show of fixture task n: a line break before each row, the condition in
// its nine rows.
inline QString fixtureHint(int n) { return QStringLiteral("Подсказка за задача %1.").arg(n); }
inline QString fixtureCondition(int n)
{
    return QStringLiteral("\r\nЗадача %1: въведете a и b.\r\nПример: %1 2\r\n\r\n\r\n\r\n\r\n\r\n\r\n").arg(n);
}
inline QString fixtureSolution(int n) { return QStringLiteral("\r\n#include <iostream>\r\nint main() { return %1; }").arg(n); }

// Loads the content and replaces the texts of tasks 1..24 by the fixtures, stored as the
// build stores them (scrambled).
inline void installFixtureTasks(LessonRun& run)
{
    run.loadContent();
    for (int n = 1; n <= 24; ++n) {
        lesson::TextList& rows = run.data.Uslowie_L(n);
        rows.clear();
        for (const QString& row : lesson::storedTaskRows(fixtureTask(n), unsigned(n)))
            rows.append(row);
    }
}

// Starts the run with the fixture tasks and chooses the lesson window's "Задачи/Речник",
// which presents task 1. The real 100 ms timer is stopped: tests take the clock's steps
// themselves.
inline TasksWindow& openTasks(LessonRun& run)
{
    installFixtureTasks(run);
    if (!triggerMenu(run.start(), {"Задачи/Речник"}))
        qFatal("\"Задачи/Речник\" is closed");
    TasksWindow& tasks = run.windows->tasksWindow();
    control<ui::Timer>(tasks, "Timer_n")->setEnabled(false);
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
    clickListRow(t, "List_Un_1", task - 1);
    return t;
}

// Takes clock steps until the task times out; returns how many were taken (at most limit).
inline int stepUntilTimedOut(TasksWindow& tasks, int limit)
{
    int steps = 0;
    while (!control<QPlainTextEdit>(tasks, "Text_Un_0")->isReadOnly() && steps < limit) {
        tick(tasks, QStringLiteral("Timer_n"));
        ++steps;
    }
    return steps;
}
