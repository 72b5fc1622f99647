// The proportional layout: the managed controls of the lesson window and the tasks window
// keep their designed proportions of the lesson window's client area.
#include "app/LessonWindow.h"

#include "app/Windows.h"
#include "lesson/Numbers.h"
#include "tasks/TasksWindow.h"

#include <cmath>

using namespace lesson;

namespace {

// Elements 0..count - 1 of a control array.
template<typename Array>
std::vector<ui::Control*> firstOf(const Array& controls, int count)
{
    std::vector<ui::Control*> group;
    for (int i = 0; i < count; ++i)
        group.push_back(controls[i]);
    return group;
}

} // namespace

LessonWindow::LayoutGroups LessonWindow::layoutGroups() const
{
    const TasksWindow::ProportionalControls tasks = m_windows.tasksWindow().proportionalControls();
    return {firstOf(Text_U, 2),
            tasks.texts,
            firstOf(Label_U, 4),
            tasks.clock,
            {Picture_Ur0},
            tasks.picture,
            {List_Ur0},
            tasks.lists,
            firstOf(Shape_Lenta, 4)};
}

std::vector<ui::Control*> LessonWindow::managedControls() const
{
    std::vector<ui::Control*> controls;
    for (const std::vector<ui::Control*>& group : layoutGroups())
        controls.insert(controls.end(), group.begin(), group.end());
    return controls;
}

void LessonWindow::Capture_Layout()
{
    const LayoutGroups groups = layoutGroups();
    for (std::size_t g = 0; g < groups.size(); ++g)
        m_state.layoutGroupLast[g] = int(groups[g].size()) - 1;
    const float W = float(clientWidth());
    const float H = float(clientHeight());
    const std::vector<ui::Control*> controls = managedControls();
    for (std::size_t j = 0; j < controls.size(); ++j) {
        const ui::Control* c = controls[j];
        m_state.layoutRatio[j] = {W / float(c->left()), H / float(c->top()), W / float(c->width()),
                                  H / float(c->height())};
    }
    m_state.tapeBase = std::uint8_t(controls.size() - 4); // the entry of Shape_Lenta(0)
    computeTapeGeometry(m_state.tapeBase);
}

void LessonWindow::computeTapeGeometry(int barEntry)
{
    Reset_Point_Bar(barEntry);
    const int k = barEntry + 2;
    const float W = float(clientWidth());
    m_tapeGeometryWidth = W;
    m_state.tapeGeometry.redLeft = W / m_state.layoutRatio[k][0];
    m_state.tapeGeometry.redWidth = W / m_state.layoutRatio[k][2];
    m_state.tapeGeometry.greenWidth = W / m_state.layoutRatio[k + 1][2];
    m_state.tapeGeometry.coveredCount = 0;
    m_state.tapeGeometry.tapeStep = float(roundHalfEven(m_state.tapeGeometry.redWidth) /
                                          qMax<std::int16_t>(1, m_state.planItemCount));
}

void LessonWindow::Init_Tape_Geometry()
{
    if (m_switches.on(Switch::PointBar))
        m_state.timeTapeDivisor = 10;
    computeTapeGeometry(m_state.tapeBase);
    m_state.tapeBase += 2;
}

void LessonWindow::Form_Resize()
{
    if (m_state.layoutGroupLast[0] == 0)
        return; // not captured yet: the start-up has not reached the layout
    const float W = float(clientWidth());
    const float H = float(clientHeight());
    const std::vector<ui::Control*> controls = managedControls();
    for (std::size_t j = 0; j < controls.size(); ++j) {
        const auto& r = m_state.layoutRatio[j];
        // Whole twips: finer than any pixel, and the designed size comes back exactly.
        controls[j]->move(std::round(W / r[0]), std::round(H / r[1]), std::round(W / r[2]), std::round(H / r[3]));
    }
}
