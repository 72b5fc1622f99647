#include "app/Windows.h"

#include "app/LessonWindow.h"
#include "app/MaterialStore.h"
#include "app/PictureWindow.h"
#include "appearance/AppearanceWindow.h"
#include "tasks/FocusWindow.h"
#include "tasks/TaskLevelsWindow.h"
#include "tasks/TasksWindow.h"

#include <QCoreApplication>

namespace {

// A window that is closed from its own handler must not be destroyed under that handler.
template<typename W>
void unloadLater(std::unique_ptr<W>& window)
{
    if (!window)
        return;
    W* gone = window.release();
    gone->hide();
    gone->deleteLater();
}

} // namespace

Windows::Windows(lesson::LessonData& lessonData)
    : data(lessonData), onEnd([](int status) { QCoreApplication::exit(status); })
{
}

Windows::~Windows()
{
    // The lesson window goes first: its handlers reach the others.
    m_lesson.reset();
    m_appearance.reset();
    m_focus.reset();
    m_tasks.reset();
    m_taskLevels.reset();
    m_picture.reset();
    m_material.reset();
}

LessonWindow& Windows::start()
{
    LessonWindow& window = lessonWindow();
    window.Form_Load();
    return window;
}

LessonWindow& Windows::lessonWindow()
{
    if (!m_lesson)
        m_lesson = std::make_unique<LessonWindow>(*this);
    return *m_lesson;
}

MaterialStore& Windows::materialStore()
{
    if (!m_material)
        m_material = std::make_unique<MaterialStore>();
    return *m_material;
}

TasksWindow& Windows::tasksWindow()
{
    if (!m_tasks) {
        m_tasks = std::make_unique<TasksWindow>(data);
        TasksWindow* tasks = m_tasks.get();
        QObject::connect(tasks, &TasksWindow::backToLesson, tasks, [this] { lessonWindow().returnFromTasks(); });
        QObject::connect(tasks, &TasksWindow::levelsWanted, tasks, [this] { taskLevelsWindow().showLevels(); });
        QObject::connect(tasks, &TasksWindow::fullPictureWanted, tasks,
                         [this](const lesson::Picture& picture, double marginX, double marginY) {
                             pictureWindow().showPicture(picture, picture.widthTwips, picture.heightTwips, marginX, marginY);
                         });
        QObject::connect(tasks, &TasksWindow::focusFontSizeWanted, tasks,
                         [this](double points) { lessonWindow().setFocusFontSize(points); });
        QObject::connect(tasks, &TasksWindow::focusViewWanted, tasks,
                         [this](const QString& text, bool readOnly) { focusWindow().showText(text, readOnly); });
        tasks->Form_Load();
        // The home windows of the task tables (docs/architecture.md) come into being with this
        // one, hidden: the focus view keeps the look it loaded with until it is closed.
        focusWindow();
        taskLevelsWindow();
    }
    return *m_tasks;
}

TaskLevelsWindow& Windows::taskLevelsWindow()
{
    if (!m_taskLevels) {
        m_taskLevels = std::make_unique<TaskLevelsWindow>(data);
        QObject::connect(m_taskLevels.get(), &TaskLevelsWindow::taskChosen, m_taskLevels.get(),
                         [this](int r) { tasksWindow().chooseTask(r); });
    }
    return *m_taskLevels;
}

PictureWindow& Windows::pictureWindow()
{
    if (!m_picture)
        m_picture = std::make_unique<PictureWindow>(*this);
    return *m_picture;
}

FocusWindow& Windows::focusWindow()
{
    if (!m_focus) {
        m_focus = std::make_unique<FocusWindow>(data);
        QObject::connect(m_focus.get(), &FocusWindow::closed, m_focus.get(), [this] { unloadFocusWindow(); });
        m_focus->Form_Load();
    }
    return *m_focus;
}

void Windows::unloadFocusWindow() { unloadLater(m_focus); }

AppearanceWindow& Windows::appearanceWindow()
{
    if (!m_appearance) {
        m_appearance = std::make_unique<AppearanceWindow>(data);
        AppearanceWindow* appearance = m_appearance.get();
        QObject::connect(appearance, &AppearanceWindow::lookSaved, appearance, [this](const lesson::Look& look) {
            lessonWindow().applyLook(look);
            tasksWindow().applyLook(look);
            // A focus window not loaded is loaded and stays hidden.
            focusWindow().applyLook(look);
        });
        QObject::connect(appearance, &AppearanceWindow::closed, appearance, [this] { unloadAppearanceWindow(); });
        m_appearance->Form_Load();
    }
    return *m_appearance;
}

void Windows::unloadAppearanceWindow() { unloadLater(m_appearance); }

void Windows::endProgram(int status)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_appearance.get(), m_focus.get(), m_picture.get(),
                                                      m_taskLevels.get(), m_tasks.get(), m_lesson.get()})
        if (w)
            w->hide();
    if (onEnd)
        onEnd(status);
}
