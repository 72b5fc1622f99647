/*
 * Two lists of the tasks, one by difficulty and one by kind. Each shows its lesson table through a
 * model owned by this window. A click in either list clears the other's selection, reads the task
 * number from the clicked row, and stores it zero-based as the last task. It then hides the window
 * and emits taskChosen. Closing only hides the window.
 */
#include "tasks/TaskLevelsWindow.h"

#include "lesson/Numbers.h"
#include "lesson/TextListModel.h"

TaskLevelsWindow::TaskLevelsWindow(lesson::LessonData& data)
    : ui::Window(QStringLiteral("TaskLevelsWindow"), QStringLiteral("Тип и сложност на задачи")),
      m_data(data)
{
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    setClientSize(6240, 6120);
    Wremena3 = new ui::ListBox(client(), new lesson::TextListModel(m_data.Wremena(lesson::WremenaList::ByDifficulty), this),
                                             QStringLiteral("Wremena_3"));
    Wremena3->move(120, 120, 6000, 2880);
    Wremena3->setToolTip(QStringLiteral(" Описва във възходящ ред сложността на задачите "));
    Wremena5 = new ui::ListBox(client(), new lesson::TextListModel(m_data.Wremena(lesson::WremenaList::ByKind), this),
                                             QStringLiteral("Wremena_5"));
    Wremena5->move(120, 3120, 6000, 2880);
    Wremena5->setToolTip(QStringLiteral("  Описва във във взъходящ ред типа решение  на задачите "));
    connect(Wremena3, &ui::ListBox::clicked, this, [this] { Wremena_Click(3); });
    connect(Wremena5, &ui::ListBox::clicked, this, [this] { Wremena_Click(5); });
}

// Closing only hides the window: its lists are rebuilt from the tables at every opening.
bool TaskLevelsWindow::queryClose()
{
    hide();
    return false;
}

TaskLevelsWindow::~TaskLevelsWindow() = default;

void TaskLevelsWindow::Fill_Term_List()
{
    // Row 0 of the terms is skipped. The others are appended without clearing, so a second call
    // lists them twice.
    const lesson::TextList& terms = m_data.glos_All(0);
    for (int i = 1; i < terms.count(); ++i)
        m_data.List_Un(lesson::UnList::Dictionary).append(terms.row(i));
}

void TaskLevelsWindow::Wremena_Click(int index)
{
    ui::ListBox& clicked = index == 3 ? *Wremena3 : *Wremena5;
    ui::ListBox& other = index == 3 ? *Wremena5 : *Wremena3;
    const int r = clicked.selectedIndex();
    const QString s = clicked.row(r);
    // Only the clicked list is left showing a choice.
    other.clearSelection();
    clicked.setSelectedIndex(r);
    // The task number is the row's last two characters: a blank and a digit below 10.
    const double n = lesson::readNumber(s.right(2));
    const std::int64_t c = lesson::roundHalfEven(n - 1);
    m_data.lessonState().setRow(lesson::StateRow::LastTask, lesson::plainInteger(c));
    hide();
    emit taskChosen(int(c));
}

void TaskLevelsWindow::applyLessonSwitches()
{
    const lesson::Switches lessonSwitches = m_data.lessonSwitches();
    // These checks only disable. A switch that is on leaves its list as it was.
    if (!lessonSwitches.on(lesson::Switch::DifficultyList))
        Wremena3->setEnabled(false);
    if (!lessonSwitches.on(lesson::Switch::KindList))
        Wremena5->setEnabled(false);
}

void TaskLevelsWindow::showLevels()
{
    Wremena3->clearSelection();
    Wremena5->clearSelection();
    show();
    raise();
}
