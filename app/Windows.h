#pragma once

#include "lesson/LessonData.h"

#include <functional>
#include <memory>

class LessonWindow;
class MaterialStore;
class TasksWindow;
class TaskLevelsWindow;
class FocusWindow;
class PictureWindow;
class AppearanceWindow;

// The program's windows. A window comes into being the first time something reaches it, so the
// start-up's order decides the order of creation (docs/architecture.md, section 4). The lesson
// data is created before any window and outlives all of them.
class Windows {
public:
    explicit Windows(lesson::LessonData& data);
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    lesson::LessonData& data;

    // Creates the lesson window and runs its start-up; the caller shows it.
    LessonWindow& start();

    LessonWindow& lessonWindow();
    MaterialStore& materialStore();
    TasksWindow& tasksWindow();
    TaskLevelsWindow& taskLevelsWindow();
    PictureWindow& pictureWindow();
    // These two can be closed and loaded anew; a closed one is gone until reached again.
    FocusWindow& focusWindow();
    bool isFocusWindowLoaded() const { return m_focus != nullptr; }
    void unloadFocusWindow();
    AppearanceWindow& appearanceWindow();
    bool isAppearanceWindowLoaded() const { return m_appearance != nullptr; }
    void unloadAppearanceWindow();

    // Ends the program at once with the exit status: no close handler of any window runs.
    void endProgram(int status = 0);
    // What ending does; tests replace it to watch the program end.
    std::function<void(int status)> onEnd;

private:
    std::unique_ptr<LessonWindow> m_lesson;
    std::unique_ptr<MaterialStore> m_material;
    std::unique_ptr<TasksWindow> m_tasks;
    std::unique_ptr<TaskLevelsWindow> m_taskLevels;
    std::unique_ptr<PictureWindow> m_picture;
    std::unique_ptr<FocusWindow> m_focus;
    std::unique_ptr<AppearanceWindow> m_appearance;
};
