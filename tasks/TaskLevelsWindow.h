#pragma once

#include "lesson/LessonData.h"
#include "ui/ListBox.h"
#include "ui/Window.h"

#include <array>
#include <memory>

class Windows;

// "Тип и сложност на задачи": every task once by difficulty and once by kind.
class TaskLevelsWindow : public ui::Window {
public:
    explicit TaskLevelsWindow(Windows& windows);
    ~TaskLevelsWindow() override;

    void Wremena_Click(int index);
    // The dictionary list of the tasks window, filled from the terms.
    void Fill_Term_List();

    std::unique_ptr<ui::ListBox> Wremena3; // by difficulty
    std::unique_ptr<ui::ListBox> Wremena5; // by kind of solution

private:
    Windows& m_windows;
    lesson::LessonData& m_data;
};
