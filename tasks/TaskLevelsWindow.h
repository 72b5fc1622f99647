#pragma once

#include "lesson/LessonData.h"
#include "ui/ListBox.h"
#include "ui/Window.h"

#include <array>

// "Тип и сложност на задачи": every task once by difficulty and once by kind.
class TaskLevelsWindow : public ui::Window {
    Q_OBJECT
public:
    explicit TaskLevelsWindow(lesson::LessonData& data);
    ~TaskLevelsWindow() override;

    // The dictionary list of the tasks window, filled from the terms.
    void Fill_Term_List();
    // The lesson's switches on the two lists.
    void applyLessonSwitches();
    // "Ниво/Вид на задачи": the lists, rebuilt from their tables, with nothing chosen.
    void showLevels();

signals:
    // A task chosen in either list: row r of the tasks window's task list.
    void taskChosen(int r);

protected:
    bool queryClose() override;

private:
    // Handlers and steps of this window alone
    void Wremena_Click(int index);

    ui::ListBox* Wremena3 = nullptr; // by difficulty
    ui::ListBox* Wremena5 = nullptr; // by kind of solution
    lesson::LessonData& m_data;
};
